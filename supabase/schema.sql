-- Torvane cloud schema: plain PostgreSQL 15, applied as-is to a hosted project and read by the
-- embedded backend. Safe to apply again: every statement is guarded or idempotent.
--
-- Conventions kept throughout:
--   * every business row is owned by the signed-in account through user_id (default auth.uid());
--   * money is numeric(15,2); quantities and rates are plain numeric;
--   * created_at / updated_at are timestamps written by the client as local time without a zone;
--   * date columns that readers match with LIKE or that hold more than one date layout stay text.

-- ---------------------------------------------------------------------------------------------
-- Organizations and their account-level settings

create table if not exists public.organizations_metadata (
    id bigint generated always as identity primary key,
    user_id uuid not null default auth.uid(),
    -- The organization's own id; other accounts' requests and links name the organization by it.
    -- Nullable for rows made before it existed (readers then fall back to id).
    kbz_id text unique,
    user_email text,
    company_name text,
    print_name text,
    industry_type text,
    gst_number text,
    pan_number text,
    address text,
    city text,
    state text,
    country text,
    pincode text,
    phone text,
    email text,
    website text,
    establishment_date text,
    -- Entered by hand, in either yyyy-MM-dd or dd-MM-yyyy form, so kept as text.
    financial_year_start text,
    financial_year_month text,
    financial_year_end text,
    currency text,
    profile_image_path text,
    logo_path text,
    signature_path text,
    -- Argon2id hash of the organization's access password; the password itself is never stored.
    password_hash text,
    gst_enabled integer not null default 0,
    gst_category text,
    gst_registration_type text,
    is_composition_dealer integer not null default 0,
    composition_percentage text,
    is_ecommerce_operator integer not null default 0,
    ecommerce_gstin text,
    fssai_license_number text,
    ca_registration_number text,
    ca_certificate_number text,
    practice_certificate_number text,
    icai_membership_type text,
    zca_key text,
    -- Read by nothing: whether others find an organization is its owning account's
    -- global_settings.is_searchable. Kept for the projects and clients that still write it.
    is_searchable boolean not null default false,
    account_type text not null default 'zamkobusiness',
    software_version text,
    require_org_password_on_login boolean not null default true,
    require_owner_password_on_login boolean not null default true,
    created_at timestamp not null default now(),
    updated_at timestamp
);
create index if not exists organizations_metadata_user_id_idx on public.organizations_metadata (user_id);
create index if not exists organizations_metadata_user_email_idx on public.organizations_metadata (user_email);

-- One row per cloud account: the version and device stamps upsert on user_id.
create table if not exists public.global_settings (
    id bigint generated always as identity primary key,
    user_id uuid not null default auth.uid() unique,
    -- A missing value reads as true, so new rows start out asking for both passwords.
    org_pass_require boolean default true,
    own_pass_require boolean default true,
    -- The account's organizations are found by others' search only once the owner opts in.
    is_searchable boolean default false,
    device_type text,
    software_version text,
    welcome_message boolean not null default false,
    created_at timestamp not null default now(),
    updated_at timestamp
);

create table if not exists public.company_folders (
    id bigint generated always as identity primary key,
    user_id uuid not null default auth.uid(),
    kbz_id text not null,
    folder_id text not null,
    folder_name text not null,
    -- No default: a row saved without the flag counts as encrypted when it has a password hash.
    is_encrypted boolean,
    -- Argon2id hash of the folder password; null for an open folder.
    folder_password_hash text,
    description text,
    file_count integer not null default 0,
    created_at timestamp not null default now()
);
create index if not exists company_folders_user_id_idx on public.company_folders (user_id);

create table if not exists public.financial_years (
    id bigint generated always as identity primary key,
    user_id uuid not null default auth.uid(),
    kbz_id text not null,
    year_name text,
    -- Stored as the caller gives it (yyyy-MM-dd or dd-MM-yyyy), so text.
    start_date text,
    end_date text,
    is_current boolean not null default false,
    is_active boolean not null default true,
    created_at timestamp not null default now()
);
create index if not exists financial_years_user_id_idx on public.financial_years (user_id);
create index if not exists financial_years_kbz_id_idx on public.financial_years (kbz_id);

-- ---------------------------------------------------------------------------------------------
-- Links between organizations of different accounts

create table if not exists public.connection_requests (
    id uuid primary key default gen_random_uuid(),
    -- The sender's account.
    user_id uuid not null default auth.uid(),
    -- The receiving organization's account, so that it can see and answer the request.
    receiver_user_id uuid,
    from_organization_id text not null,
    to_organization_id text not null,
    message text,
    status text not null default 'pending',
    created_at timestamp not null default now()
);
create index if not exists connection_requests_user_id_idx on public.connection_requests (user_id);
create index if not exists connection_requests_receiver_user_id_idx on public.connection_requests (receiver_user_id);
create index if not exists connection_requests_from_organization_id_idx on public.connection_requests (from_organization_id);
create index if not exists connection_requests_to_organization_id_idx on public.connection_requests (to_organization_id);

create table if not exists public.organization_connections (
    id bigint generated always as identity primary key,
    -- The accepting account, which writes the link.
    user_id uuid not null default auth.uid(),
    -- The requesting account, which reads the link as well.
    sender_user_id uuid,
    organization_a_id text not null,
    organization_b_id text not null,
    connection_type text not null default 'redodivu_partner',
    created_at timestamp not null default now()
);
create index if not exists organization_connections_user_id_idx on public.organization_connections (user_id);
create index if not exists organization_connections_sender_user_id_idx on public.organization_connections (sender_user_id);
create index if not exists organization_connections_organization_a_id_idx on public.organization_connections (organization_a_id);
create index if not exists organization_connections_organization_b_id_idx on public.organization_connections (organization_b_id);

-- ---------------------------------------------------------------------------------------------
-- Ledger

create table if not exists public.accounts (
    id bigint generated always as identity primary key,
    user_id uuid not null default auth.uid(),
    -- Vouchers name accounts by this text, so one name means one account per owner.
    account_name text not null,
    group_account text,
    -- Null reads as "System".
    account_type text,
    balance numeric(15,2) default 0,
    opening_balance numeric(15,2) default 0,
    balance_type text default 'D',
    current_balance numeric(15,2),
    budget numeric(15,2) default 0,
    phone_number text,
    email text,
    address_line1 text,
    city text,
    state text,
    zip_code text,
    gstin text,
    account_number text,
    ifsc_code text,
    branch_name text,
    branch_address text,
    bank_name text,
    bank_account_type text,
    currency text,
    online_banking_id text,
    is_special boolean default false,
    -- A missing flag reads as true.
    editable boolean default true,
    is_enabled boolean default true,
    is_active boolean default true,
    created_by text default 'user',
    gst_nature text,
    gst_type text,
    tax_rate numeric,
    default_percentage numeric,
    sundry_type text,
    is_positive boolean,
    employee_type text,
    employee_position text,
    employee_salary numeric(15,2),
    employee_salary_type text,
    employee_salary_date timestamp,
    employee_calculation_type text,
    employee_payment_terms text,
    employee_join_date timestamp,
    created_at timestamp not null default now(),
    updated_at timestamp,
    constraint accounts_user_id_account_name_key unique (user_id, account_name)
);
create index if not exists accounts_user_id_idx on public.accounts (user_id);

create table if not exists public.group_accounts (
    id bigint generated always as identity primary key,
    user_id uuid not null default auth.uid(),
    group_name text not null,
    parent_group text,
    created_at timestamp not null default now()
);
create index if not exists group_accounts_user_id_idx on public.group_accounts (user_id);

create table if not exists public.transactions (
    id bigint generated always as identity primary key,
    user_id uuid not null default auth.uid(),
    voucher_no text not null,
    -- Local ISO text; the day book selects a day as the range of texts beginning with it.
    transaction_date text,
    voucher_type text not null default 'JOURNAL',
    total_debit numeric(15,2) default 0,
    total_credit numeric(15,2) default 0,
    long_narration text default '',
    rental_id bigint,
    financial_year_id bigint,
    sale_id bigint,
    purchase_id bigint,
    created_at timestamp not null default now(),
    -- Numbers run per account, so two accounts may hold the same number. This also serves
    -- lookups by (user_id, voucher_no).
    constraint transactions_user_id_voucher_no_key unique (user_id, voucher_no)
);
-- Lookups by owner alone use the indexes that start with user_id: a posting writes every index
-- of its rows, so none is kept twice.
-- Carries what the voucher flow sums of the vouchers, by type, so its totals need no sort and
-- never visit the rows; in the order a voucher list pages (newest date, then newest voucher),
-- so a page of a type reads its own rows and no others, however few the type has.
create index if not exists transactions_user_id_voucher_type_date_id_idx
    on public.transactions (user_id, voucher_type, transaction_date, id, total_debit);
-- A type's vouchers in the byte order of their dates, as the breakdown by type finds each
-- type's first line under row security (which keeps a function of the date out of an index).
create index if not exists transactions_user_id_voucher_type_c_date_idx
    on public.transactions (user_id, voucher_type, (transaction_date collate "C"), id);
-- The vouchers of a bill, found by the bill. Only vouchers of a bill are indexed: on books
-- that hold few bills the column is nearly always empty, and a whole-column index then looks
-- unselective to the embedded store's planner, which reads every voucher instead.
create index if not exists transactions_user_id_sale_id_idx on public.transactions (user_id, sale_id)
    where sale_id is not null;
create index if not exists transactions_user_id_purchase_id_idx on public.transactions (user_id, purchase_id)
    where purchase_id is not null;
-- Indexes of earlier releases that the ones here replace.
drop index if exists public.transactions_user_id_idx;
drop index if exists public.transaction_entries_user_id_idx;
drop index if exists public.transaction_entries_user_id_account_id_idx;
drop index if exists public.transaction_entries_transaction_id_lines_idx;
drop index if exists public.transactions_sale_id_idx;
drop index if exists public.transactions_purchase_id_idx;
drop index if exists public.transactions_user_id_voucher_type_idx;
drop index if exists public.transactions_user_id_voucher_type_totals_idx;

create table if not exists public.transaction_entries (
    id bigint generated always as identity primary key,
    user_id uuid not null default auth.uid(),
    transaction_id bigint not null references public.transactions(id) on delete cascade,
    account text,
    -- No foreign key: deleting an account leaves the lines that name it as they are.
    account_id bigint,
    debit_amount numeric(15,2) default 0,
    credit_amount numeric(15,2) default 0,
    -- Null and '' differ: the ledger falls back to the voucher narration only on null.
    short_narration text default '',
    entry_order integer not null default 0,
    created_at timestamp not null default now()
);
create index if not exists transaction_entries_user_id_account_idx on public.transaction_entries (user_id, account);
-- Carries what a statement reads of an account's own lines, in the order it reads them; its
-- first two columns also serve balances gathered by account id.
create index if not exists transaction_entries_account_lines_idx
    on public.transaction_entries (user_id, account_id, created_at, id, transaction_id,
        debit_amount, credit_amount, short_narration);
-- Carries what a voucher's kept sides are worked out from, and what a statement reads of the
-- other lines of a voucher it cannot take from them, in voucher and line order, so those reads
-- neither visit the rows nor sort them. It also finds a voucher's lines by its id alone:
-- an index of that column only would be one more written with every line and read by nobody.
create index if not exists transaction_entries_voucher_lines_idx
    on public.transaction_entries (transaction_id, entry_order, id, user_id, account_id, account);
drop index if exists public.transaction_entries_transaction_id_idx;

-- Read by the GST service only; no writer in this system.
create table if not exists public.journals (
    id bigint generated always as identity primary key,
    user_id uuid not null default auth.uid(),
    voucher_no text,
    entries text default '[]',
    created_at timestamp not null default now()
);
create index if not exists journals_user_id_idx on public.journals (user_id);

-- ---------------------------------------------------------------------------------------------
-- GST

create table if not exists public.gst_rates (
    id bigint generated always as identity primary key,
    user_id uuid not null default auth.uid(),
    rate_name text,
    rate_percentage numeric default 0,
    hsn_code text,
    is_default boolean default false,
    account_type text default 'GST',
    gst_type text,
    created_at timestamp not null default now()
);
create index if not exists gst_rates_user_id_idx on public.gst_rates (user_id);

-- Entry ids derive from the voucher alone, so the key also carries owner, organization and
-- period: one voucher may then appear in the returns of several periods.
create table if not exists public.gstr_entries (
    user_id uuid not null default auth.uid(),
    id text not null,
    organization_id text not null,
    gstr_type text not null,
    period text not null,
    voucher_type text,
    voucher_id text,
    taxable_value numeric(15,2) default 0,
    cgst numeric(15,2) default 0,
    sgst numeric(15,2) default 0,
    igst numeric(15,2) default 0,
    transaction_date timestamp,
    filing_status text,
    created_at timestamp not null default now(),
    primary key (user_id, organization_id, period, id)
);
create index if not exists gstr_entries_user_id_idx on public.gstr_entries (user_id);
create index if not exists gstr_entries_return_idx on public.gstr_entries (organization_id, gstr_type, period);

create table if not exists public.gstr3b_summary (
    id bigint generated always as identity primary key,
    user_id uuid not null default auth.uid(),
    organization_id text not null,
    period text not null,
    outward_taxable numeric(15,2) default 0,
    outward_tax numeric(15,2) default 0,
    inward_taxable numeric(15,2) default 0,
    inward_tax numeric(15,2) default 0,
    net_tax_payable numeric(15,2) default 0,
    created_at timestamp not null default now()
);
create index if not exists gstr3b_summary_user_id_idx on public.gstr3b_summary (user_id);
create index if not exists gstr3b_summary_organization_id_period_idx on public.gstr3b_summary (organization_id, period);
-- "FILED" once the summary return is marked filed.
alter table public.gstr3b_summary add column if not exists filing_status text;

-- ---------------------------------------------------------------------------------------------
-- Small masters

create table if not exists public.transports (
    transport_id uuid primary key default gen_random_uuid(),
    user_id uuid not null default auth.uid(),
    account_id bigint,
    transport_name text,
    owner_name text,
    contact text,
    address text,
    gst_number text,
    transport_type text,
    email text,
    group_name text,
    account_holder text,
    account_number text,
    ifsc_code text,
    branch_name text,
    branch_address text,
    bank_details_enabled integer not null default 0,
    created_at timestamp not null default now(),
    updated_at timestamp
);
create index if not exists transports_user_id_idx on public.transports (user_id);

create table if not exists public.units (
    id bigint generated always as identity primary key,
    user_id uuid not null default auth.uid(),
    company_id text,
    unit_name text,
    unit_symbol text,
    unit_type text,
    description text,
    owner_id text,
    account_type text,
    created_at timestamp not null default now()
);
create index if not exists units_user_id_idx on public.units (user_id);

create table if not exists public.categories (
    id bigint generated always as identity primary key,
    category_id text,
    user_id uuid not null default auth.uid(),
    company_id text,
    category_name text,
    description text,
    owner_id text,
    created_at timestamp not null default now()
);
create index if not exists categories_user_id_idx on public.categories (user_id);

create table if not exists public.material_centers (
    id bigint generated always as identity primary key,
    user_id uuid not null default auth.uid(),
    center_name text,
    description text,
    location text,
    manager_name text,
    contact_number text,
    mat_center_image text,
    editable boolean default true,
    is_enabled boolean default true,
    center_type text,
    created_by text,
    account_type text,
    created_at timestamp not null default now()
);
create index if not exists material_centers_user_id_idx on public.material_centers (user_id);

create table if not exists public.brokers (
    id bigint generated always as identity primary key,
    user_id uuid not null default auth.uid(),
    broker_name text,
    created_at timestamp not null default now()
);
create index if not exists brokers_user_id_idx on public.brokers (user_id);

create table if not exists public.assets (
    id bigint generated always as identity primary key,
    user_id uuid not null default auth.uid(),
    asset_code text default '',
    asset_name text default '',
    category text default '',
    sub_category text default '',
    group_account text default 'Fixed Assets',
    purchase_date timestamp,
    purchase_value numeric(15,2) default 0,
    salvage_value numeric(15,2) default 0,
    useful_life integer default 0,
    depreciation_method text default 'SLM',
    depreciation_rate numeric default 0,
    location text default '',
    material_center text default '',
    supplier text default '',
    invoice_number text default '',
    invoice_date timestamp,
    warranty text default '',
    serial_number text default '',
    description text default '',
    status text default 'ACTIVE',
    current_value numeric(15,2) default 0,
    accumulated_depreciation numeric(15,2) default 0,
    disposal_date timestamp,
    disposal_value numeric(15,2),
    disposal_reason text,
    account_type text default 'User',
    created_at timestamp not null default now(),
    updated_at timestamp
);
create index if not exists assets_user_id_idx on public.assets (user_id);

-- ---------------------------------------------------------------------------------------------
-- Contractors and loans

create table if not exists public.contractors (
    id bigint generated always as identity primary key,
    user_id uuid not null default auth.uid(),
    name text,
    company text,
    category text,
    email text,
    phone text,
    address text,
    rate numeric(15,2) default 0,
    rate_type text default 'Rate Per Day',
    product text,
    reflection text default 'Both',
    contract_date text,
    group_name text,
    contract_start text,
    contract_end text,
    payment_terms text,
    payment_amount numeric(15,2) default 0,
    license_number text,
    agreement_type text,
    -- Kept as typed on the form, not as numbers.
    contract_value text,
    security_deposit text,
    terms_conditions text,
    bank_name text,
    bank_account_number text,
    bank_ifsc text,
    bank_branch text,
    bank_account_holder text,
    upi_id text,
    created_at timestamp not null default now()
);
create index if not exists contractors_user_id_idx on public.contractors (user_id);

create table if not exists public.loans (
    id bigint generated always as identity primary key,
    user_id uuid not null default auth.uid(),
    voucher_no text,
    loan_amount numeric(15,2),
    emi numeric(15,2),
    lender_name text,
    loan_type text,
    -- dd-MM-yyyy as the loan screen writes them; they do not sort by date.
    loan_start_date text,
    loan_end_date text,
    interest_rate numeric default 0,
    status text default 'Active',
    description text,
    security_type text,
    tenure integer,
    tenure_type text,
    custom_tenure text,
    borrower_name text,
    borrower_phone text,
    borrower_email text,
    borrower_address text,
    lender_phone text,
    lender_email text,
    lender_address text,
    deposit_account_type text,
    selected_deposit_account text,
    final_payable_amount numeric(15,2),
    use_existing_account boolean default false,
    selected_existing_account text,
    -- The loan list is ordered newest first on this; no writer sets it, so it is the insert time.
    loan_date timestamp not null default now(),
    created_at timestamp not null default now()
);
create index if not exists loans_user_id_idx on public.loans (user_id);

-- ---------------------------------------------------------------------------------------------
-- Trade, stock and organization administration rows that the ledger services read

create table if not exists public.sales (
    id bigint generated always as identity primary key,
    user_id uuid not null default auth.uid(),
    voucher_number text,
    -- Begins with yyyy-MM-dd; the day book selects a day as a range of this text.
    voucher_date text,
    account text,
    total_item_amount numeric(15,2) default 0,
    total_bs_amount numeric(15,2) default 0,
    total_amount numeric(15,2) default 0,
    final_price numeric(15,2),
    cgst_amount numeric(15,2),
    sgst_amount numeric(15,2),
    igst_amount numeric(15,2),
    financial_year_id bigint,
    created_at timestamp not null default now()
);

create table if not exists public.purchases (
    id bigint generated always as identity primary key,
    user_id uuid not null default auth.uid(),
    voucher_number text,
    voucher_date text,
    party text,
    total_item_amount numeric(15,2) default 0,
    total_bs_amount numeric(15,2) default 0,
    total_amount numeric(15,2) default 0,
    final_price numeric(15,2),
    cgst_amount numeric(15,2),
    sgst_amount numeric(15,2),
    igst_amount numeric(15,2),
    financial_year_id bigint,
    created_at timestamp not null default now()
);

create table if not exists public.sale_items (
    id bigint generated always as identity primary key,
    user_id uuid not null default auth.uid(),
    sale_id bigint not null references public.sales(id) on delete cascade,
    product_id bigint,
    product_name text,
    qty numeric default 0,
    created_at timestamp not null default now()
);
-- The owner with the bill, so a bill's lines are found by the pair even before the planner has
-- counted the rows (with the owner alone it may read every line of the owner).
create index if not exists sale_items_user_id_sale_id_idx on public.sale_items (user_id, sale_id);
create index if not exists sale_items_sale_id_idx on public.sale_items (sale_id);

create table if not exists public.purchase_items (
    id bigint generated always as identity primary key,
    user_id uuid not null default auth.uid(),
    purchase_id bigint not null references public.purchases(id) on delete cascade,
    product_name text,
    qty numeric default 0,
    price numeric(15,2) default 0,
    amount numeric(15,2) default 0,
    created_at timestamp not null default now()
);
create index if not exists purchase_items_user_id_purchase_id_idx
    on public.purchase_items (user_id, purchase_id);
create index if not exists purchase_items_purchase_id_idx on public.purchase_items (purchase_id);

create table if not exists public.products (
    id bigint generated always as identity primary key,
    user_id uuid not null default auth.uid(),
    cost_per_item numeric(15,2),
    current_stock_units_value numeric(15,2) default 0,
    opening_stock_units_value numeric(15,2) default 0,
    created_at timestamp not null default now()
);
create index if not exists products_user_id_idx on public.products (user_id);

create table if not exists public.roles (
    id bigint generated always as identity primary key,
    user_id uuid not null default auth.uid(),
    name text not null,
    description text,
    -- Permission names joined by ",".
    permissions text default '',
    account_type text,
    is_enabled boolean default true,
    created_at timestamp not null default now()
);
create index if not exists roles_user_id_idx on public.roles (user_id);

-- One row per team member of an organization. The key itself is never stored: access_key_hash
-- is its SHA-256 digest (the key carries 128 random bits, so a digest suffices).
create table if not exists public.access_keys (
    id bigint generated always as identity primary key,
    user_id uuid not null default auth.uid(),
    kbz_id text,
    account_name text,
    role_type text,
    access_key_hash text,
    key_expire_date text,
    key_type text,
    key_name text,
    account_id bigint,
    permissions text default '',
    selected_employee text,
    expense_group text,
    expense_account text,
    can_view_reports integer default 0,
    can_edit_data integer default 0,
    can_delete_records integer default 0,
    can_manage_users integer default 0,
    is_active integer default 1,
    status text default 'active',
    organization_id text,
    organization_key text,
    expire_date text,
    assigned_to text,
    updated_at text,
    created_at timestamp not null default now()
);
create index if not exists access_keys_user_id_idx on public.access_keys (user_id);
create index if not exists access_keys_access_key_hash_idx on public.access_keys (access_key_hash);

-- The chartered accountants an organization has let in or invited, and the access levels it
-- made for them. The accountant's key is kept only as a SHA-256 digest.
create table if not exists public.ca_access (
    id bigint generated always as identity primary key,
    user_id uuid not null default auth.uid(),
    kbz_id text not null,
    name text,
    email text not null,
    firm text,
    phone text,
    zca_key_hash text,
    access_level text,
    permissions text,
    -- "Active" for a grant, "Pending" for an invitation not yet accepted.
    status text not null default 'Active',
    message text,
    last_login timestamp,
    granted_at text,
    created_at timestamp not null default now()
);
create index if not exists ca_access_user_id_kbz_id_idx on public.ca_access (user_id, kbz_id);

create table if not exists public.ca_access_levels (
    id bigint generated always as identity primary key,
    user_id uuid not null default auth.uid(),
    kbz_id text not null,
    name text not null,
    description text,
    -- Permission names joined by "," in the order they were ticked.
    permissions text default '',
    created_at timestamp not null default now()
);
create index if not exists ca_access_levels_user_id_kbz_id_idx
    on public.ca_access_levels (user_id, kbz_id);

-- ---------------------------------------------------------------------------------------------
-- Row-level security: an account sees and writes only its own rows.

alter table public.organizations_metadata enable row level security;
drop policy if exists "organizations_metadata_owner" on public.organizations_metadata;
create policy "organizations_metadata_owner" on public.organizations_metadata for all to authenticated
    using (user_id = auth.uid()) with check (user_id = auth.uid());
grant select, insert, update, delete on public.organizations_metadata to authenticated;

alter table public.global_settings enable row level security;
drop policy if exists "global_settings_owner" on public.global_settings;
create policy "global_settings_owner" on public.global_settings for all to authenticated
    using (user_id = auth.uid()) with check (user_id = auth.uid());
grant select, insert, update, delete on public.global_settings to authenticated;

alter table public.company_folders enable row level security;
drop policy if exists "company_folders_owner" on public.company_folders;
create policy "company_folders_owner" on public.company_folders for all to authenticated
    using (user_id = auth.uid()) with check (user_id = auth.uid());
grant select, insert, update, delete on public.company_folders to authenticated;

alter table public.financial_years enable row level security;
drop policy if exists "financial_years_owner" on public.financial_years;
create policy "financial_years_owner" on public.financial_years for all to authenticated
    using (user_id = auth.uid()) with check (user_id = auth.uid());
grant select, insert, update, delete on public.financial_years to authenticated;

alter table public.accounts enable row level security;
drop policy if exists "accounts_owner" on public.accounts;
create policy "accounts_owner" on public.accounts for all to authenticated
    using (user_id = auth.uid()) with check (user_id = auth.uid());
grant select, insert, update, delete on public.accounts to authenticated;

alter table public.group_accounts enable row level security;
drop policy if exists "group_accounts_owner" on public.group_accounts;
create policy "group_accounts_owner" on public.group_accounts for all to authenticated
    using (user_id = auth.uid()) with check (user_id = auth.uid());
grant select, insert, update, delete on public.group_accounts to authenticated;

alter table public.transactions enable row level security;
drop policy if exists "transactions_owner" on public.transactions;
create policy "transactions_owner" on public.transactions for all to authenticated
    using (user_id = auth.uid()) with check (user_id = auth.uid());
grant select, insert, update, delete on public.transactions to authenticated;

alter table public.transaction_entries enable row level security;
drop policy if exists "transaction_entries_owner" on public.transaction_entries;
create policy "transaction_entries_owner" on public.transaction_entries for all to authenticated
    using (user_id = auth.uid()) with check (user_id = auth.uid());
grant select, insert, update, delete on public.transaction_entries to authenticated;

alter table public.journals enable row level security;
drop policy if exists "journals_owner" on public.journals;
create policy "journals_owner" on public.journals for all to authenticated
    using (user_id = auth.uid()) with check (user_id = auth.uid());
grant select, insert, update, delete on public.journals to authenticated;

alter table public.gst_rates enable row level security;
drop policy if exists "gst_rates_owner" on public.gst_rates;
create policy "gst_rates_owner" on public.gst_rates for all to authenticated
    using (user_id = auth.uid()) with check (user_id = auth.uid());
grant select, insert, update, delete on public.gst_rates to authenticated;

alter table public.gstr_entries enable row level security;
drop policy if exists "gstr_entries_owner" on public.gstr_entries;
create policy "gstr_entries_owner" on public.gstr_entries for all to authenticated
    using (user_id = auth.uid()) with check (user_id = auth.uid());
grant select, insert, update, delete on public.gstr_entries to authenticated;

alter table public.gstr3b_summary enable row level security;
drop policy if exists "gstr3b_summary_owner" on public.gstr3b_summary;
create policy "gstr3b_summary_owner" on public.gstr3b_summary for all to authenticated
    using (user_id = auth.uid()) with check (user_id = auth.uid());
grant select, insert, update, delete on public.gstr3b_summary to authenticated;

alter table public.transports enable row level security;
drop policy if exists "transports_owner" on public.transports;
create policy "transports_owner" on public.transports for all to authenticated
    using (user_id = auth.uid()) with check (user_id = auth.uid());
grant select, insert, update, delete on public.transports to authenticated;

alter table public.units enable row level security;
drop policy if exists "units_owner" on public.units;
create policy "units_owner" on public.units for all to authenticated
    using (user_id = auth.uid()) with check (user_id = auth.uid());
grant select, insert, update, delete on public.units to authenticated;

alter table public.categories enable row level security;
drop policy if exists "categories_owner" on public.categories;
create policy "categories_owner" on public.categories for all to authenticated
    using (user_id = auth.uid()) with check (user_id = auth.uid());
grant select, insert, update, delete on public.categories to authenticated;

alter table public.material_centers enable row level security;
drop policy if exists "material_centers_owner" on public.material_centers;
create policy "material_centers_owner" on public.material_centers for all to authenticated
    using (user_id = auth.uid()) with check (user_id = auth.uid());
grant select, insert, update, delete on public.material_centers to authenticated;

alter table public.brokers enable row level security;
drop policy if exists "brokers_owner" on public.brokers;
create policy "brokers_owner" on public.brokers for all to authenticated
    using (user_id = auth.uid()) with check (user_id = auth.uid());
grant select, insert, update, delete on public.brokers to authenticated;

alter table public.assets enable row level security;
drop policy if exists "assets_owner" on public.assets;
create policy "assets_owner" on public.assets for all to authenticated
    using (user_id = auth.uid()) with check (user_id = auth.uid());
grant select, insert, update, delete on public.assets to authenticated;

alter table public.contractors enable row level security;
drop policy if exists "contractors_owner" on public.contractors;
create policy "contractors_owner" on public.contractors for all to authenticated
    using (user_id = auth.uid()) with check (user_id = auth.uid());
grant select, insert, update, delete on public.contractors to authenticated;

alter table public.loans enable row level security;
drop policy if exists "loans_owner" on public.loans;
create policy "loans_owner" on public.loans for all to authenticated
    using (user_id = auth.uid()) with check (user_id = auth.uid());
grant select, insert, update, delete on public.loans to authenticated;

alter table public.sales enable row level security;
drop policy if exists "sales_owner" on public.sales;
create policy "sales_owner" on public.sales for all to authenticated
    using (user_id = auth.uid()) with check (user_id = auth.uid());
grant select, insert, update, delete on public.sales to authenticated;

alter table public.purchases enable row level security;
drop policy if exists "purchases_owner" on public.purchases;
create policy "purchases_owner" on public.purchases for all to authenticated
    using (user_id = auth.uid()) with check (user_id = auth.uid());
grant select, insert, update, delete on public.purchases to authenticated;

alter table public.sale_items enable row level security;
drop policy if exists "sale_items_owner" on public.sale_items;
create policy "sale_items_owner" on public.sale_items for all to authenticated
    using (user_id = auth.uid()) with check (user_id = auth.uid());
grant select, insert, update, delete on public.sale_items to authenticated;

alter table public.purchase_items enable row level security;
drop policy if exists "purchase_items_owner" on public.purchase_items;
create policy "purchase_items_owner" on public.purchase_items for all to authenticated
    using (user_id = auth.uid()) with check (user_id = auth.uid());
grant select, insert, update, delete on public.purchase_items to authenticated;

alter table public.products enable row level security;
drop policy if exists "products_owner" on public.products;
create policy "products_owner" on public.products for all to authenticated
    using (user_id = auth.uid()) with check (user_id = auth.uid());
grant select, insert, update, delete on public.products to authenticated;

alter table public.roles enable row level security;
drop policy if exists "roles_owner" on public.roles;
create policy "roles_owner" on public.roles for all to authenticated
    using (user_id = auth.uid()) with check (user_id = auth.uid());
grant select, insert, update, delete on public.roles to authenticated;

alter table public.access_keys enable row level security;
drop policy if exists "access_keys_owner" on public.access_keys;
create policy "access_keys_owner" on public.access_keys for all to authenticated
    using (user_id = auth.uid()) with check (user_id = auth.uid());
grant select, insert, update, delete on public.access_keys to authenticated;

alter table public.ca_access enable row level security;
drop policy if exists "ca_access_owner" on public.ca_access;
create policy "ca_access_owner" on public.ca_access for all to authenticated
    using (user_id = auth.uid()) with check (user_id = auth.uid());
grant select, insert, update, delete on public.ca_access to authenticated;

alter table public.ca_access_levels enable row level security;
drop policy if exists "ca_access_levels_owner" on public.ca_access_levels;
create policy "ca_access_levels_owner" on public.ca_access_levels for all to authenticated
    using (user_id = auth.uid()) with check (user_id = auth.uid());
grant select, insert, update, delete on public.ca_access_levels to authenticated;

-- A request is seen by both accounts; only the sender creates or withdraws it and only the
-- receiver answers it.
alter table public.connection_requests enable row level security;
drop policy if exists "connection_requests_read" on public.connection_requests;
create policy "connection_requests_read" on public.connection_requests for select to authenticated
    using (user_id = auth.uid() or receiver_user_id = auth.uid());
-- A request starts pending and is sent from one of the sender's own organizations; the receiver
-- may only turn it down here (accepting goes through accept_connection_request, which writes the
-- link in the same step).
drop policy if exists "connection_requests_send" on public.connection_requests;
create policy "connection_requests_send" on public.connection_requests for insert to authenticated
    with check (user_id = auth.uid() and status = 'pending'
        and exists (select 1 from public.organizations_metadata o
            where o.kbz_id = connection_requests.from_organization_id and o.user_id = auth.uid()));
drop policy if exists "connection_requests_answer" on public.connection_requests;
create policy "connection_requests_answer" on public.connection_requests for update to authenticated
    using (receiver_user_id = auth.uid() and status = 'pending')
    with check (receiver_user_id = auth.uid() and status = 'rejected');
drop policy if exists "connection_requests_withdraw" on public.connection_requests;
create policy "connection_requests_withdraw" on public.connection_requests for delete to authenticated
    using (user_id = auth.uid());
grant select, insert, delete on public.connection_requests to authenticated;
-- Answering changes the status only; who sent it and to whom stays fixed.
revoke update on public.connection_requests from authenticated;
grant update (status) on public.connection_requests to authenticated;

-- A link is written only by accept_connection_request and seen, and removable, by both.
alter table public.organization_connections enable row level security;
drop policy if exists "organization_connections_read" on public.organization_connections;
create policy "organization_connections_read" on public.organization_connections for select to authenticated
    using (user_id = auth.uid() or sender_user_id = auth.uid());
drop policy if exists "organization_connections_accept" on public.organization_connections;
drop policy if exists "organization_connections_unlink" on public.organization_connections;
create policy "organization_connections_unlink" on public.organization_connections for delete to authenticated
    using (user_id = auth.uid() or sender_user_id = auth.uid());
grant select, delete on public.organization_connections to authenticated;
revoke insert, update on public.organization_connections from authenticated;

-- ---------------------------------------------------------------------------------------------
-- activity trail and updates

-- One row per recorded save, delete, login or password change, owned by the acting account.
create table if not exists public.recent_activities (
    id bigint generated always as identity primary key,
    user_id uuid not null default auth.uid(),
    screen_name text,
    organization_name text,
    owner_name text,
    change_type text,
    activity_type text,
    account_name text,
    activity_name text,
    login_time timestamp,
    "timestamp" timestamp,
    created_at timestamp not null default now()
);
create index if not exists recent_activities_user_id_created_at_idx on public.recent_activities (user_id, created_at);

alter table public.recent_activities enable row level security;
drop policy if exists "recent_activities_owner" on public.recent_activities;
create policy "recent_activities_owner" on public.recent_activities for all to authenticated
    using (user_id = auth.uid()) with check (user_id = auth.uid());
grant select, insert, update, delete on public.recent_activities to authenticated;

-- The published releases and their notes: maintained outside the application, read by every
-- signed-in client, written by none.
create table if not exists public.app_updates (
    id bigint generated always as identity primary key,
    version text,
    current_version text,
    update_message text,
    software_name text,
    update_level text,
    download_size text,
    download_url text,
    is_mandatory boolean,
    is_active boolean not null default true,
    created_at timestamp not null default now(),
    created_by text,
    update_id text,
    -- The package's SHA-256 (hex) and the Ed25519ph signature (base64) by the release key over
    -- the version and the package; the updater runs nothing that does not match both.
    package_sha256 text,
    package_signature text
);
alter table public.app_updates add column if not exists package_sha256 text;
alter table public.app_updates add column if not exists package_signature text;
create index if not exists app_updates_created_at_idx on public.app_updates (created_at);

create table if not exists public.update_entries (
    id bigint generated always as identity primary key,
    update_id bigint not null references public.app_updates(id) on delete cascade,
    entry_order integer not null default 0,
    update_type text,
    feature_title text,
    feature_description text,
    created_at timestamp not null default now()
);
create index if not exists update_entries_update_id_idx on public.update_entries (update_id, entry_order);

-- The release list is what the updater trusts for what is newest, so clients only read it.
alter table public.app_updates enable row level security;
drop policy if exists "app_updates_read" on public.app_updates;
create policy "app_updates_read" on public.app_updates for select to authenticated using (true);
grant select on public.app_updates to authenticated;
revoke insert, update, delete on public.app_updates from anon, authenticated;

alter table public.update_entries enable row level security;
drop policy if exists "update_entries_read" on public.update_entries;
create policy "update_entries_read" on public.update_entries for select to authenticated using (true);
grant select on public.update_entries to authenticated;
revoke insert, update, delete on public.update_entries from anon, authenticated;

-- ---------------------------------------------------------------------------------------------
-- organization services

-- Another account's organization is seen only through these public columns; its password hash,
-- e-mail and phone never leave its own account. The owning account's id is included so that a
-- connection request can be addressed to it. An organization answers only when its owner made
-- it searchable, when its owner sent the caller a request from it, or when a link joins it to
-- the caller's account, so ids cannot be walked: a request the caller wrote itself opens
-- nothing. The embedded backend answers the same procedure.
create or replace function public.get_organization_public_profile(p_kbz_id text)
returns table (
    kbz_id text,
    user_id uuid,
    company_name text,
    city text,
    state text,
    industry_type text,
    gst_number text
)
language plpgsql
stable
security definer
set search_path = public
as $$
begin
    return query
        select o.kbz_id, o.user_id, o.company_name, o.city, o.state, o.industry_type, o.gst_number
        from public.organizations_metadata o
        where o.kbz_id = p_kbz_id
          and (exists (select 1 from public.global_settings g
                where g.user_id = o.user_id and g.is_searchable)
            or o.user_id = auth.uid()
            or exists (select 1 from public.connection_requests r
                where r.receiver_user_id = auth.uid() and r.from_organization_id = o.kbz_id
                  and r.user_id = o.user_id)
            or exists (select 1 from public.organization_connections c
                where (c.user_id = auth.uid() or c.sender_user_id = auth.uid())
                  and o.kbz_id in (c.organization_a_id, c.organization_b_id)));
end;
$$;
revoke all on function public.get_organization_public_profile(text) from public;
grant execute on function public.get_organization_public_profile(text) to authenticated;

-- books: columns the posting services need
-- The running number of a voucher within its type ("RV_1006" -> 1006; -1 for a number outside
-- the type's series), so the next number is one indexed read instead of a read of every number.
alter table public.transactions add column if not exists voucher_seq bigint;
create index if not exists transactions_user_id_voucher_type_seq_idx
    on public.transactions (user_id, voucher_type, voucher_seq);

-- sign-in
-- The owners of each organization; owner_password is an Argon2id hash, never the digits.
create table if not exists public.owner_profiles (
    id bigint generated always as identity primary key,
    user_id uuid not null default auth.uid(),
    kbz_id text not null,
    owner_id text not null,
    owner_name text,
    owner_password text,
    created_at timestamp not null default now(),
    unique (user_id, kbz_id, owner_id)
);
alter table public.owner_profiles enable row level security;
drop policy if exists "owner_profiles_owner" on public.owner_profiles;
create policy "owner_profiles_owner" on public.owner_profiles for all to authenticated
    using (user_id = auth.uid()) with check (user_id = auth.uid());
grant select, insert, update, delete on public.owner_profiles to authenticated;

-- Web sign-up hand-over rows: written by the sign-up page with the random token this
-- installation added to the sign-up address; a client sees only the rows of its own account and
-- writes none, so no account can plant a row for another installation's token.
create table if not exists public.auth_callbacks (
    id bigint generated always as identity primary key,
    user_id uuid,
    email text,
    temp_password text,
    handover_token text,
    status text not null default 'pending',
    created_at timestamp not null default now()
);
alter table public.auth_callbacks enable row level security;
drop policy if exists "auth_callbacks_owner" on public.auth_callbacks;
create policy "auth_callbacks_owner" on public.auth_callbacks for all to authenticated
    using (user_id = auth.uid()) with check (user_id = auth.uid());
grant select, update on public.auth_callbacks to authenticated;
revoke insert, delete on public.auth_callbacks from anon, authenticated;

-- Hands the newest pending row made for this installation's token over once: it is marked
-- processed and its temporary password cleared in the same step. Callers may be signed out.
create or replace function public.take_auth_callback(p_handover_token text)
returns table (email text, temp_password text)
language plpgsql
volatile
security definer
set search_path = public
as $$
declare
    picked public.auth_callbacks%rowtype;
begin
    if p_handover_token is null or length(p_handover_token) < 32 then
        return;
    end if;
    select * into picked from public.auth_callbacks c
        where c.status = 'pending' and c.handover_token = p_handover_token
        order by c.created_at desc limit 1 for update;
    if not found then
        return;
    end if;
    update public.auth_callbacks set status = 'processed', temp_password = null
        where id = picked.id;
    email := picked.email;
    temp_password := picked.temp_password;
    return next;
end;
$$;
revoke all on function public.take_auth_callback(text) from public;
grant execute on function public.take_auth_callback(text) to anon, authenticated;

create table if not exists public.support_tickets (
    id bigint generated always as identity primary key,
    user_id uuid not null default auth.uid(),
    screen_name text,
    organization_name text,
    organization_email text,
    issue_type text,
    priority text,
    visibility text,
    description text,
    status text not null default 'Open',
    created_at timestamp not null default now(),
    -- UTC text of the last reminder
    updated_at text
);
alter table public.support_tickets enable row level security;
drop policy if exists "support_tickets_owner" on public.support_tickets;
create policy "support_tickets_owner" on public.support_tickets for all to authenticated
    using (user_id = auth.uid()) with check (user_id = auth.uid());
grant select, insert, update, delete on public.support_tickets to authenticated;

-- trade and stock
-- Bill-sundry accounts made by a purchase say where they came from.
alter table public.accounts add column if not exists description text;
alter table public.accounts add column if not exists organization_id text;
-- The contractor an "Under Contractor" employee works for, by name.
alter table public.accounts add column if not exists employee_contractor text;
alter table public.sales add column if not exists account_id bigint;
alter table public.sales add column if not exists mat_centre text;
alter table public.sales add column if not exists gst_nature text;
alter table public.sales add column if not exists notes text;
alter table public.sales add column if not exists eway_bill_no text;
alter table public.sales add column if not exists einvoice_no text;
alter table public.sales add column if not exists einvoice_irn text;
alter table public.sales add column if not exists einvoice_date text;
alter table public.sales add column if not exists einvoice_qr_code text;
alter table public.sales add column if not exists einv_ack_no text;
alter table public.sales add column if not exists einv_ack_date text;
alter table public.sales add column if not exists eway_bill_date text;
alter table public.sales add column if not exists eway_bill_expiry text;
alter table public.sales add column if not exists transporter_name text;
alter table public.sales add column if not exists transport_id text;
alter table public.sales add column if not exists vehicle_no text;
alter table public.sales add column if not exists lr_no text;
alter table public.sales add column if not exists lr_date text;
alter table public.sales add column if not exists broker_name text;
alter table public.sales add column if not exists broker_number text;
alter table public.sales add column if not exists driver_name text;
alter table public.sales add column if not exists driver_number text;
alter table public.sales add column if not exists pin_code text;
alter table public.sales add column if not exists distance text;
alter table public.sales add column if not exists dispatch_from text;
alter table public.sales add column if not exists dispatch_to text;
alter table public.sales add column if not exists billing_party_name text;
alter table public.sales add column if not exists billing_address1 text;
alter table public.sales add column if not exists billing_address2 text;
alter table public.sales add column if not exists billing_gst_no text;
alter table public.sales add column if not exists billing_pan text;
alter table public.sales add column if not exists billing_state text;
alter table public.sales add column if not exists dealer_type text;
alter table public.sales add column if not exists party_state text;
alter table public.sales add column if not exists party_state_code text;
create index if not exists sales_user_id_voucher_number_idx on public.sales (user_id, voucher_number);

alter table public.sale_items add column if not exists sn integer;
alter table public.sale_items add column if not exists unit text;
alter table public.sale_items add column if not exists price numeric(15,2) default 0;
alter table public.sale_items add column if not exists amount numeric(15,2) default 0;
alter table public.sale_items add column if not exists quantity_terms text;
alter table public.sale_items add column if not exists quantity_description text;
alter table public.sale_items add column if not exists quantity_expression text;
-- A second name column; the product rename rewrites it together with product_name.
alter table public.sale_items add column if not exists item text;

create table if not exists public.sale_bill_sundry (
    id bigint generated always as identity primary key,
    user_id uuid not null default auth.uid(),
    sale_id bigint not null references public.sales(id) on delete cascade,
    sn integer,
    label text default '',
    account_id bigint,
    percent numeric default 0,
    -- Signed: a deduction is negative.
    amount numeric(15,2) default 0,
    is_positive boolean default true,
    created_at timestamp not null default now()
);
create index if not exists sale_bill_sundry_sale_id_idx on public.sale_bill_sundry (sale_id);
alter table public.sale_bill_sundry enable row level security;
drop policy if exists "sale_bill_sundry_owner" on public.sale_bill_sundry;
create policy "sale_bill_sundry_owner" on public.sale_bill_sundry for all to authenticated
    using (user_id = auth.uid()) with check (user_id = auth.uid());
grant select, insert, update, delete on public.sale_bill_sundry to authenticated;

alter table public.purchases add column if not exists party_account_id bigint;
alter table public.purchases add column if not exists mat_centre text;
alter table public.purchases add column if not exists gst_nature text;
alter table public.purchases add column if not exists notes text;
alter table public.purchases add column if not exists broker text;
alter table public.purchases add column if not exists status text;
-- One stored number per owner: a second purchase with it is refused.
create unique index if not exists purchases_user_id_voucher_number_key
    on public.purchases (user_id, voucher_number);

alter table public.purchase_items add column if not exists sn integer;
alter table public.purchase_items add column if not exists item text;
alter table public.purchase_items add column if not exists product_id bigint;
alter table public.purchase_items add column if not exists unit text;
alter table public.purchase_items add column if not exists quantity_expression text;
alter table public.purchase_items add column if not exists quantity_terms text;
alter table public.purchase_items add column if not exists quantity_description text;

create table if not exists public.purchase_bill_sundry (
    id bigint generated always as identity primary key,
    user_id uuid not null default auth.uid(),
    purchase_id bigint not null references public.purchases(id) on delete cascade,
    sn integer,
    label text default '',
    percent numeric default 0,
    amount numeric(15,2) default 0,
    is_positive boolean default true,
    created_at timestamp not null default now()
);
create index if not exists purchase_bill_sundry_purchase_id_idx on public.purchase_bill_sundry (purchase_id);
alter table public.purchase_bill_sundry enable row level security;
drop policy if exists "purchase_bill_sundry_owner" on public.purchase_bill_sundry;
create policy "purchase_bill_sundry_owner" on public.purchase_bill_sundry for all to authenticated
    using (user_id = auth.uid()) with check (user_id = auth.uid());
grant select, insert, update, delete on public.purchase_bill_sundry to authenticated;

alter table public.products add column if not exists product_name text;
alter table public.products add column if not exists category text;
alter table public.products add column if not exists category_id text;
alter table public.products add column if not exists material_center text;
alter table public.products add column if not exists material_center_id text;
alter table public.products add column if not exists unit text;
alter table public.products add column if not exists unit_id text;
alter table public.products add column if not exists price numeric(15,2) default 0;
alter table public.products add column if not exists sale_price numeric(15,2) default 0;
alter table public.products add column if not exists description text;
alter table public.products add column if not exists hsn_code text;
alter table public.products add column if not exists image_paths text default '';
alter table public.products add column if not exists opening_stock_units numeric default 0;
alter table public.products add column if not exists current_stock_units numeric default 0;
alter table public.products add column if not exists enable_low_stock_reminder integer default 0;
alter table public.products add column if not exists minimum_stock numeric default 0;
alter table public.products add column if not exists owner_id text;
create index if not exists products_user_id_product_name_idx on public.products (user_id, product_name);

create table if not exists public.rentals (
    id bigint generated always as identity primary key,
    user_id uuid not null default auth.uid(),
    voucher_no text,
    voucher_date text,
    account_name text,
    rent_amount numeric(15,2) default 0,
    total_rental_amount numeric(15,2) default 0,
    security_deposit numeric(15,2) default 0,
    debit_amount numeric(15,2) default 0,
    credit_amount numeric(15,2) default 0,
    deposit_expanded boolean default false,
    debit_account text default '',
    credit_account text default '',
    -- "Active" until the return is recorded, then "Completed".
    status text default 'Active',
    product_name text,
    product_quantity numeric default 1,
    rental_period text,
    description text,
    -- UTC ISO text.
    rental_start_time text,
    rental_end_time text,
    -- Free text the rental sheets show; the form does not write it.
    type text,
    is_overdue boolean default false,
    overdue_charges numeric(15,2) default 0,
    created_at timestamp not null default now(),
    updated_at text
);
alter table public.rentals add column if not exists type text;
create index if not exists rentals_user_id_voucher_no_idx on public.rentals (user_id, voucher_no);
alter table public.rentals enable row level security;
drop policy if exists "rentals_owner" on public.rentals;
create policy "rentals_owner" on public.rentals for all to authenticated
    using (user_id = auth.uid()) with check (user_id = auth.uid());
grant select, insert, update, delete on public.rentals to authenticated;

create table if not exists public.rental_receipts (
    id bigint generated always as identity primary key,
    user_id uuid not null default auth.uid(),
    rental_id bigint references public.rentals(id) on delete cascade,
    voucher_no text,
    return_date text,
    return_time text,
    overdue_time text,
    overdue_charge numeric(15,2) default 0,
    damage_charges numeric(15,2) default 0,
    original_rental_amount numeric(15,2) default 0,
    deposit_amount numeric(15,2) default 0,
    final_amount numeric(15,2) default 0,
    remarks text,
    status text,
    created_at timestamp not null default now(),
    created_by text
);
create index if not exists rental_receipts_rental_id_idx on public.rental_receipts (rental_id);
alter table public.rental_receipts enable row level security;
drop policy if exists "rental_receipts_owner" on public.rental_receipts;
create policy "rental_receipts_owner" on public.rental_receipts for all to authenticated
    using (user_id = auth.uid()) with check (user_id = auth.uid());
grant select, insert, update, delete on public.rental_receipts to authenticated;

create table if not exists public.stock_transactions (
    id bigint generated always as identity primary key,
    user_id uuid not null default auth.uid(),
    -- Recording key: milliseconds of the recording, or "PUR_<ms>_<n>" for purchase lines.
    transaction_id text,
    transaction_type text,
    product_id bigint,
    product_name text,
    total_units_quantity numeric default 0,
    rate numeric default 0,
    total_units_value numeric(15,2) default 0,
    -- Local ISO text, ordered as text.
    transaction_date text,
    narration text default '',
    -- Text: an imported sale reference need not be a number.
    sale_id text,
    -- No foreign key: a movement outlives the rental it came from.
    rental_id bigint,
    voucher_id text,
    created_at timestamp not null default now(),
    constraint stock_transactions_product_id_fkey foreign key (product_id)
        references public.products(id) on delete cascade
);
-- The movement list by date pages through it.
create index if not exists stock_transactions_user_id_transaction_date_idx
    on public.stock_transactions (user_id, transaction_date);
-- By owner, product and date, and by owner, product and type, each carrying what the stock
-- reports sum: a product's movements in date order, the dated sale costs and the movement totals
-- are read from the index alone.
create index if not exists stock_transactions_user_id_product_name_date_idx
    on public.stock_transactions (user_id, product_name, transaction_date, transaction_type,
        total_units_quantity, rate, total_units_value);
create index if not exists stock_transactions_user_id_product_name_type_idx
    on public.stock_transactions (user_id, product_name, transaction_type, total_units_quantity,
        rate, total_units_value, transaction_date);
drop index if exists public.stock_transactions_user_id_product_name_idx;
-- Movements of a sale or a purchase, which the others leave empty (as for the vouchers above).
create index if not exists stock_transactions_user_id_sale_id_set_idx
    on public.stock_transactions (user_id, sale_id) where sale_id is not null;
create index if not exists stock_transactions_user_id_voucher_id_set_idx
    on public.stock_transactions (user_id, voucher_id) where voucher_id is not null;
drop index if exists public.stock_transactions_user_id_sale_id_idx;
drop index if exists public.stock_transactions_user_id_voucher_id_idx;
alter table public.stock_transactions enable row level security;
drop policy if exists "stock_transactions_owner" on public.stock_transactions;
create policy "stock_transactions_owner" on public.stock_transactions for all to authenticated
    using (user_id = auth.uid()) with check (user_id = auth.uid());
grant select, insert, update, delete on public.stock_transactions to authenticated;

create table if not exists public.stock_transactions_entries (
    id bigint generated always as identity primary key,
    user_id uuid not null default auth.uid(),
    stock_transaction_id bigint not null references public.stock_transactions(id) on delete cascade,
    account text,
    account_id bigint,
    movement_type text,
    units_quantity numeric default 0,
    unit_rate numeric default 0,
    total_units_value numeric(15,2) default 0,
    entry_order integer,
    created_at timestamp not null default now()
);
create index if not exists stock_transactions_entries_stock_transaction_id_idx
    on public.stock_transactions_entries (stock_transaction_id);
alter table public.stock_transactions_entries enable row level security;
drop policy if exists "stock_transactions_entries_owner" on public.stock_transactions_entries;
create policy "stock_transactions_entries_owner" on public.stock_transactions_entries for all to authenticated
    using (user_id = auth.uid()) with check (user_id = auth.uid());
grant select, insert, update, delete on public.stock_transactions_entries to authenticated;

-- What the movements of one product name add up to, kept in step with every movement in the
-- same unit, so stock on hand, average cost and stock value are read rather than summed.
create table if not exists public.stock_figures (
    id bigint generated always as identity primary key,
    user_id uuid not null default auth.uid(),
    product_name text not null,
    -- Signed sum of the quantities of every movement: stock on hand.
    quantity numeric default 0,
    -- The movements that bring stock in at cost (purchase, opening, return in): their count,
    -- quantity and value; the average cost is value over quantity.
    in_movements integer default 0,
    in_quantity numeric default 0,
    in_value numeric(15,2) default 0,
    -- Value of the opening movements alone.
    opening_value numeric(15,2) default 0,
    -- Stock on hand at average cost.
    stock_value numeric(15,2) default 0,
    updated_at timestamp,
    constraint stock_figures_user_id_product_name_key unique (user_id, product_name)
);
alter table public.stock_figures enable row level security;
drop policy if exists "stock_figures_owner" on public.stock_figures;
create policy "stock_figures_owner" on public.stock_figures for all to authenticated
    using (user_id = auth.uid()) with check (user_id = auth.uid());
grant select, insert, update, delete on public.stock_figures to authenticated;

-- ---------------------------------------------------------------------------------------------
-- Inventory masters: unit conversions and status, material-centre address and capacity.

alter table public.units add column if not exists conversion_factor double precision default 1.0;
alter table public.units add column if not exists base_unit text;
alter table public.units add column if not exists decimal_places integer default 2;
alter table public.units add column if not exists is_enabled integer default 1;
alter table public.units add column if not exists editable integer default 1;
alter table public.units add column if not exists updated_at timestamp;
alter table public.material_centers add column if not exists city text;
alter table public.material_centers add column if not exists state text;
alter table public.material_centers add column if not exists storage_capacity double precision default 0;
alter table public.material_centers add column if not exists current_utilization double precision default 0;
alter table public.material_centers add column if not exists capacity_unit text default 'cubic_meters';
alter table public.material_centers add column if not exists warning_threshold double precision default 80;
alter table public.material_centers add column if not exists critical_threshold double precision default 95;
alter table public.material_centers add column if not exists is_system_center integer default 0;

-- account masters
-- Group accounts carry where they came from and whether the user may change them; one name per owner.
alter table public.group_accounts add column if not exists account_type text;
alter table public.group_accounts add column if not exists created_by text;
alter table public.group_accounts add column if not exists is_enabled boolean default true;
alter table public.group_accounts add column if not exists editable boolean default true;
alter table public.group_accounts add column if not exists description text;
alter table public.group_accounts add column if not exists updated_at timestamp;
create unique index if not exists group_accounts_user_id_group_name_key
    on public.group_accounts (user_id, group_name);
create index if not exists group_accounts_user_id_parent_group_idx
    on public.group_accounts (user_id, parent_group);
create index if not exists accounts_user_id_group_account_idx on public.accounts (user_id, group_account);

-- ---------------------------------------------------------------------------------------------
-- Product master: the QR payload written by the product list and the time of the last edit.
alter table public.products add column if not exists qr_code text default '';
alter table public.products add column if not exists updated_at timestamp;

-- ---------------------------------------------------------------------------------------------
-- organization creation: the default master data and the owners written when an organization is made
create table if not exists public.parent_group_accounts (
    id bigint generated always as identity primary key,
    user_id uuid not null default auth.uid(),
    -- The organization's kbz_id, or 'system' when the account had no organization row yet.
    kbz_id text not null default 'system',
    parent_group_name text not null,
    -- Equity, Assets, Liabilities, Income or Expenses.
    root_category text,
    account_type text default 'System',
    -- 1 or 0, like the other flags of the default rows.
    editable integer default 0,
    is_enabled integer default 1,
    created_at timestamp not null default now()
);
create index if not exists parent_group_accounts_user_id_idx
    on public.parent_group_accounts (user_id, kbz_id);
alter table public.parent_group_accounts enable row level security;
drop policy if exists "parent_group_accounts_owner" on public.parent_group_accounts;
create policy "parent_group_accounts_owner" on public.parent_group_accounts for all to authenticated
    using (user_id = auth.uid()) with check (user_id = auth.uid());
grant select, insert, update, delete on public.parent_group_accounts to authenticated;

alter table public.owner_profiles add column if not exists owner_phone text;
-- 1-based place of the owner in the creation form.
alter table public.owner_profiles add column if not exists owner_index integer;

-- ---------------------------------------------------------------------------------------------
-- Broker master: each broker of an organization with its commission terms and its own ledger
-- account (`account_id`, the `accounts` row made with it).

alter table public.brokers add column if not exists organization_id text;
alter table public.brokers add column if not exists account_id bigint;
alter table public.brokers add column if not exists contact text;
alter table public.brokers add column if not exists email text;
alter table public.brokers add column if not exists address text;
alter table public.brokers add column if not exists city text;
alter table public.brokers add column if not exists district text;
alter table public.brokers add column if not exists state text;
-- As typed ("2%" or "₹500"), so text.
alter table public.brokers add column if not exists commission_rate text;
alter table public.brokers add column if not exists commission_type text;
alter table public.brokers add column if not exists commission_applicable_on text;
alter table public.brokers add column if not exists broker_type text;
alter table public.brokers add column if not exists remarks text;
alter table public.brokers add column if not exists default_expense_account text;
alter table public.brokers add column if not exists group_name text;
alter table public.brokers add column if not exists updated_at timestamp;
create index if not exists brokers_user_id_organization_id_idx
    on public.brokers (user_id, organization_id);

-- ---------------------------------------------------------------------------------------------
-- Loans and the fixed asset register: the voucher a loan or an asset purchase posts is found by
-- the row it belongs to, so the two are changed and deleted together.
alter table public.transactions add column if not exists loan_id bigint;
alter table public.transactions add column if not exists asset_id bigint;
create index if not exists transactions_user_id_loan_id_idx on public.transactions (user_id, loan_id)
    where loan_id is not null;
create index if not exists transactions_user_id_asset_id_idx on public.transactions (user_id, asset_id)
    where asset_id is not null;

-- ---------------------------------------------------------------------------------------------
-- Cheque books and cheques. Cheque numbers stay text as typed (leading zeros kept) and are
-- compared as whole numbers; the CHEQUE voucher of a cheque is found by its cheque_id.
create table if not exists public.cheque_books (
    id bigint generated always as identity primary key,
    user_id uuid not null default auth.uid(),
    book_number text not null default '',
    bank_account_id bigint not null,
    start_cheque_number text not null default '',
    end_cheque_number text not null default '',
    total_cheques integer not null default 0,
    used_cheques integer default 0,
    remaining_cheques integer default 0,
    status text default 'ACTIVE',
    issued_date text not null,
    exhausted_date text,
    remarks text,
    created_at text not null
);
create index if not exists cheque_books_user_id_idx on public.cheque_books (user_id);

create table if not exists public.cheques (
    id bigint generated always as identity primary key,
    user_id uuid not null default auth.uid(),
    cheque_number text not null default '',
    bank_account_id bigint not null,
    cheque_book_id bigint,
    payee_name text not null default '',
    amount numeric(15,2) not null default 0,
    currency text default 'INR',
    cheque_date text not null,
    clearance_date text,
    status text default 'ISSUED',
    type text default 'OUTGOING',
    remarks text,
    created_at text not null
);
create index if not exists cheques_user_id_cheque_book_id_idx on public.cheques (user_id, cheque_book_id);

alter table public.transactions add column if not exists cheque_id bigint;
create index if not exists transactions_user_id_cheque_id_idx on public.transactions (user_id, cheque_id)
    where cheque_id is not null;

alter table public.cheque_books enable row level security;
drop policy if exists "cheque_books_owner" on public.cheque_books;
create policy "cheque_books_owner" on public.cheque_books for all to authenticated
    using (user_id = auth.uid()) with check (user_id = auth.uid());
grant select, insert, update, delete on public.cheque_books to authenticated;

alter table public.cheques enable row level security;
drop policy if exists "cheques_owner" on public.cheques;
create policy "cheques_owner" on public.cheques for all to authenticated
    using (user_id = auth.uid()) with check (user_id = auth.uid());
grant select, insert, update, delete on public.cheques to authenticated;

-- What a disposal and the last revaluation left on the asset.
alter table public.assets add column if not exists gain_loss numeric(15,2);
alter table public.assets add column if not exists revaluation_date timestamp;
alter table public.assets add column if not exists revaluation_reason text;
alter table public.assets add column if not exists revaluation_gain numeric(15,2);

-- One depreciation of an asset for a calendar year; a year is depreciated once.
create table if not exists public.asset_depreciation (
    id bigint generated always as identity primary key,
    user_id uuid not null default auth.uid(),
    asset_id bigint not null references public.assets(id) on delete cascade,
    asset_code text default '',
    year integer not null,
    depreciation_date timestamp not null default now(),
    opening_value numeric(15,2) default 0,
    depreciation_amount numeric(15,2) default 0,
    closing_value numeric(15,2) default 0,
    method text default 'SLM',
    rate numeric default 0,
    status text default 'CALCULATED',
    created_at timestamp not null default now(),
    constraint asset_depreciation_asset_id_year_key unique (asset_id, year)
);
create index if not exists asset_depreciation_user_id_idx on public.asset_depreciation (user_id);
alter table public.asset_depreciation enable row level security;
drop policy if exists "asset_depreciation_owner" on public.asset_depreciation;
create policy "asset_depreciation_owner" on public.asset_depreciation for all to authenticated
    using (user_id = auth.uid()) with check (user_id = auth.uid());
grant select, insert, update, delete on public.asset_depreciation to authenticated;

-- Each move of an asset; the asset row holds where it is now.
create table if not exists public.asset_transfers (
    id bigint generated always as identity primary key,
    user_id uuid not null default auth.uid(),
    asset_id bigint not null references public.assets(id) on delete cascade,
    asset_code text default '',
    from_location text default '',
    to_location text default '',
    from_material_center text default '',
    to_material_center text default '',
    transfer_date timestamp,
    reason text default '',
    transferred_by text default '',
    received_by text default '',
    status text default 'COMPLETED',
    created_at timestamp not null default now()
);
create index if not exists asset_transfers_user_id_idx on public.asset_transfers (user_id);
alter table public.asset_transfers enable row level security;
drop policy if exists "asset_transfers_owner" on public.asset_transfers;
create policy "asset_transfers_owner" on public.asset_transfers for all to authenticated
    using (user_id = auth.uid()) with check (user_id = auth.uid());
grant select, insert, update, delete on public.asset_transfers to authenticated;

-- ---------------------------------------------------------------------------------------------
-- Figures over the books: sums and counts the reports and dashboards read, computed here rather
-- than by reading every row into the client. Each is security invoker, so row security still
-- decides what is summed, and each also filters on the caller. The embedded backend answers the
-- same procedures with the same rows. Periods are whole days: p_from and p_to both included,
-- either left out for an open end. Amounts are numeric(15,2) sums; `entries` counts the lines
-- with a debit or a credit above zero.

-- Vouchers and their lines are found by owner and date.
create index if not exists transactions_user_id_transaction_date_idx
    on public.transactions (user_id, transaction_date);
create index if not exists sales_user_id_voucher_date_idx on public.sales (user_id, voucher_date);
create index if not exists purchases_user_id_voucher_date_idx
    on public.purchases (user_id, voucher_date);
-- Items by owner and product, carrying what the product figures sum.
create index if not exists sale_items_user_id_product_name_idx
    on public.sale_items (user_id, product_name, sale_id, qty, amount);
create index if not exists purchase_items_user_id_product_name_idx
    on public.purchase_items (user_id, product_name, purchase_id, qty, amount);
-- Owner lookups use the indexes that start with user_id; these duplicated them.
drop index if exists public.sales_user_id_idx;
drop index if exists public.purchases_user_id_idx;
drop index if exists public.sale_items_user_id_idx;
drop index if exists public.purchase_items_user_id_idx;

-- What each account's lines add up to by voucher day (the first ten characters of the date, none
-- as ''), kept in step with every write to the vouchers and their lines by the triggers below,
-- so balances and bill ages read these few rows rather than every line the owner has. Lines are
-- keyed as the figures answer them: by account id (linked), else by the name they carry (under
-- id 0). Written by the triggers only.
create table if not exists public.ledger_days (
    user_id uuid not null,
    linked boolean not null,
    account_id bigint not null,
    account text not null,
    day text not null,
    debit numeric not null default 0,
    credit numeric not null default 0,
    entries bigint not null default 0,
    lines bigint not null default 0,
    primary key (user_id, linked, account_id, account, day)
);
alter table public.ledger_days enable row level security;
drop policy if exists "ledger_days_owner" on public.ledger_days;
-- The owner is read once a statement, not once a cell.
create policy "ledger_days_owner" on public.ledger_days for select to authenticated
    using (user_id = (select auth.uid()));
grant select on public.ledger_days to authenticated;

-- Cells left without lines, so they are found and go without a walk of the owner's cells.
create index if not exists ledger_days_emptied_idx on public.ledger_days (user_id)
    where lines = 0;

-- The cells of `p_lines`, `p_sign` times, under their vouchers' days, or under the day of
-- `p_voucher` when given (a voucher as it was before its date changed). This and the movers
-- below are planned once a session: planning each call cost more than the few lines a write
-- brings.
create or replace function public.ledger_days_of_lines(p_lines public.transaction_entries[],
    p_sign integer, p_voucher public.transactions default null)
returns setof public.ledger_days
language plpgsql
stable
security definer
set search_path = public
set plan_cache_mode = force_generic_plan
as $$
begin
    return query
        select e.user_id, e.account_id is not null, coalesce(e.account_id, 0),
            case when e.account_id is null then e.account else '' end,
            coalesce(left(case when p_voucher.id is null then t.transaction_date
                else p_voucher.transaction_date end, 10), ''),
            p_sign * sum(coalesce(e.debit_amount, 0)), p_sign * sum(coalesce(e.credit_amount, 0)),
            p_sign * count(*) filter (where coalesce(e.debit_amount, 0) > 0
                or coalesce(e.credit_amount, 0) > 0),
            p_sign * count(*)
        from unnest(p_lines) e
        join public.transactions t on t.id = e.transaction_id
        where e.account_id is not null or coalesce(e.account, '') <> ''
        group by 1, 2, 3, 4, 5;
end $$;
revoke all on function public.ledger_days_of_lines(public.transaction_entries[], integer,
    public.transactions) from public, anon, authenticated;

-- Adds the signed cells to theirs, each once however many of its lines moved; a cell left
-- without lines goes. Nothing to move (the lines of a voucher already gone) costs nothing.
create or replace function public.ledger_days_move(p_cells public.ledger_days[])
returns void
language plpgsql
security definer
set search_path = public
set plan_cache_mode = force_generic_plan
as $$
begin
    if cardinality(p_cells) = 0 then
        return;
    end if;
    insert into public.ledger_days as k (user_id, linked, account_id, account, day, debit,
        credit, entries, lines)
    select c.user_id, c.linked, c.account_id, c.account, c.day, sum(c.debit), sum(c.credit),
        sum(c.entries), sum(c.lines)
    from unnest(p_cells) c
    group by 1, 2, 3, 4, 5
    having sum(c.lines) <> 0 or sum(c.entries) <> 0 or sum(c.debit) <> 0 or sum(c.credit) <> 0
    on conflict (user_id, linked, account_id, account, day) do update
        set debit = k.debit + excluded.debit, credit = k.credit + excluded.credit,
            entries = k.entries + excluded.entries, lines = k.lines + excluded.lines;
    if exists (select 1 from unnest(p_cells) c where c.lines < 0) then
        delete from public.ledger_days k
        where k.lines = 0 and k.user_id in (select c.user_id from unnest(p_cells) c);
    end if;
end $$;
revoke all on function public.ledger_days_move(public.ledger_days[])
    from public, anon, authenticated;

-- The lines a statement wrote, changed or deleted move their cells, all at once; lines of a
-- voucher gone (deleted with it) move nothing.
create or replace function public.ledger_days_of_line_writes()
returns trigger
language plpgsql
security definer
set search_path = public
as $$
declare
    gone public.transaction_entries[];
    came public.transaction_entries[];
begin
    if tg_op = 'INSERT' then
        came := array(select e from added e);
        perform public.ledger_days_move(array(
            select c from public.ledger_days_of_lines(came, 1) c));
    elsif tg_op = 'DELETE' then
        gone := array(select e from removed e);
        perform public.ledger_days_move(array(
            select c from public.ledger_days_of_lines(gone, -1) c));
    else
        gone := array(select e from removed e);
        came := array(select e from added e);
        perform public.ledger_days_move(array(
            select c from public.ledger_days_of_lines(gone, -1) c
            union all
            select c from public.ledger_days_of_lines(came, 1) c));
    end if;
    return null;
end $$;
revoke all on function public.ledger_days_of_line_writes() from public, anon, authenticated;

-- A voucher deleted takes its lines' cells with it (its lines, deleted after it, find it gone);
-- one given another day moves them.
create or replace function public.ledger_days_of_vouchers()
returns trigger
language plpgsql
security definer
set search_path = public
as $$
declare
    own public.transaction_entries[] := array(select e from public.transaction_entries e
        where e.transaction_id = old.id);
begin
    if tg_op = 'DELETE' then
        perform public.ledger_days_move(array(
            select c from public.ledger_days_of_lines(own, -1) c));
        return old;
    end if;
    perform public.ledger_days_move(array(
        select c from public.ledger_days_of_lines(own, -1, old) c
        union all
        select c from public.ledger_days_of_lines(own, 1) c));
    return null;
end $$;
revoke all on function public.ledger_days_of_vouchers() from public, anon, authenticated;

-- Books written before the cells were kept are summed once, as the triggers are first made, an
-- owner at a time.
delete from public.ledger_days
where not exists (select 1 from pg_trigger where tgname = 'ledger_days_lines');
insert into public.ledger_days
select c.*
from (select distinct e.user_id from public.transaction_entries e
    where not exists (select 1 from pg_trigger where tgname = 'ledger_days_lines')) o
cross join lateral public.ledger_days_of_lines(array(select e from public.transaction_entries e
    where e.user_id = o.user_id), 1) c;
create or replace trigger ledger_days_lines
    after insert on public.transaction_entries referencing new table as added
    for each statement execute function public.ledger_days_of_line_writes();
create or replace trigger ledger_days_lines_removed
    after delete on public.transaction_entries referencing old table as removed
    for each statement execute function public.ledger_days_of_line_writes();
create or replace trigger ledger_days_lines_changed
    after update on public.transaction_entries referencing old table as removed new table as added
    for each statement execute function public.ledger_days_of_line_writes();
create or replace trigger ledger_days_vouchers_removed
    before delete on public.transactions
    for each row execute function public.ledger_days_of_vouchers();
create or replace trigger ledger_days_vouchers_changed
    after update of transaction_date on public.transactions
    for each row
    when (coalesce(left(old.transaction_date, 10), '')
        <> coalesce(left(new.transaction_date, 10), ''))
    execute function public.ledger_days_of_vouchers();

-- Each voucher's sides over its owner's lines: its first line by (entry_order, id) that names an
-- account, with that line's account id, and its first line naming an account whose id is not
-- that one, each with the name a statement shows for it (the line's account when it carries an
-- id). A statement line's other side is the first when it carries another account id than the
-- statement's line, else the second, so a statement reads it with the voucher rather than
-- searching the voucher's lines. Kept by the triggers below, whatever a client writes there.
alter table public.transactions add column if not exists first_line_id bigint;
alter table public.transactions add column if not exists first_account_id bigint;
alter table public.transactions add column if not exists first_side text;
alter table public.transactions add column if not exists second_line_id bigint;
alter table public.transactions add column if not exists second_side text;

-- The sides of voucher p_voucher of p_owner as its lines are now.
create or replace function public.voucher_sides_of(p_voucher bigint, p_owner uuid,
    out first_line_id bigint, out first_account_id bigint, out first_side text,
    out second_line_id bigint, out second_side text)
language plpgsql
stable
security definer
set search_path = public
set plan_cache_mode = force_generic_plan
as $$
begin
    select f.id, f.account_id, case when f.account_id is not null then f.account end
    into first_line_id, first_account_id, first_side
    from public.transaction_entries f
    where f.transaction_id = p_voucher and f.user_id = p_owner and coalesce(f.account, '') <> ''
    order by f.entry_order, f.id
    limit 1;
    select f.id, case when f.account_id is not null then f.account end
    into second_line_id, second_side
    from public.transaction_entries f
    where f.transaction_id = p_voucher and f.user_id = p_owner and coalesce(f.account, '') <> ''
        and f.account_id is distinct from first_account_id
    order by f.entry_order, f.id
    limit 1;
end $$;
revoke all on function public.voucher_sides_of(bigint, uuid) from public, anon, authenticated;

-- Works the sides of `p_vouchers` out again, writing only those that changed.
create or replace function public.voucher_sides_refresh(p_vouchers bigint[])
returns void
language plpgsql
security definer
set search_path = public
set plan_cache_mode = force_generic_plan
as $$
begin
    if cardinality(p_vouchers) = 0 then
        return;
    end if;
    update public.transactions t
    set first_line_id = s.first_line_id, first_account_id = s.first_account_id,
        first_side = s.first_side, second_line_id = s.second_line_id,
        second_side = s.second_side
    from (select v.id, w.*
        from public.transactions v
        cross join lateral public.voucher_sides_of(v.id, v.user_id) w
        where v.id = any(p_vouchers)) s
    where t.id = s.id
        and (t.first_line_id, t.first_account_id, t.first_side, t.second_line_id, t.second_side)
            is distinct from (s.first_line_id, s.first_account_id, s.first_side,
                s.second_line_id, s.second_side);
end $$;
revoke all on function public.voucher_sides_refresh(bigint[]) from public, anon, authenticated;

-- The lines a statement wrote, changed or deleted work their vouchers' sides out again; a side
-- shows its line's name, so a line renamed (its account renamed) renames it.
create or replace function public.voucher_sides_of_line_writes()
returns trigger
language plpgsql
security definer
set search_path = public
as $$
begin
    if tg_op = 'INSERT' then
        perform public.voucher_sides_refresh(array(select distinct a.transaction_id from added a
            where coalesce(a.account, '') <> ''));
    elsif tg_op = 'DELETE' then
        perform public.voucher_sides_refresh(array(select distinct r.transaction_id
            from removed r where coalesce(r.account, '') <> ''));
    else
        perform public.voucher_sides_refresh(array(select distinct x.voucher
            from removed r
            join added a on a.id = r.id
            cross join lateral (values (r.transaction_id), (a.transaction_id)) x(voucher)
            where (r.transaction_id, r.user_id, r.account_id, r.entry_order, r.account)
                is distinct from (a.transaction_id, a.user_id, a.account_id, a.entry_order,
                    a.account)));
    end if;
    return null;
end $$;
revoke all on function public.voucher_sides_of_line_writes() from public, anon, authenticated;

-- A voucher comes without lines; one given another owner, or sides by a client, has them worked
-- out from its lines.
create or replace function public.voucher_sides_kept()
returns trigger
language plpgsql
security definer
set search_path = public
as $$
begin
    if tg_op = 'INSERT' then
        new.first_line_id := null;
        new.first_account_id := null;
        new.first_side := null;
        new.second_line_id := null;
        new.second_side := null;
    else
        select s.first_line_id, s.first_account_id, s.first_side, s.second_line_id,
            s.second_side
        into new.first_line_id, new.first_account_id, new.first_side, new.second_line_id,
            new.second_side
        from public.voucher_sides_of(new.id, new.user_id) s;
    end if;
    return new;
end $$;
revoke all on function public.voucher_sides_kept() from public, anon, authenticated;

-- Books written before the sides were kept get them once, as the triggers are first made.
update public.transactions t
set first_line_id = s.first_line_id, first_account_id = s.first_account_id,
    first_side = s.first_side, second_line_id = s.second_line_id, second_side = s.second_side
from (select v.id, w.*
    from public.transactions v
    cross join lateral public.voucher_sides_of(v.id, v.user_id) w
    where not exists (select 1 from pg_trigger where tgname = 'voucher_sides_lines')) s
where t.id = s.id;
create or replace trigger voucher_sides_lines
    after insert on public.transaction_entries referencing new table as added
    for each statement execute function public.voucher_sides_of_line_writes();
create or replace trigger voucher_sides_lines_removed
    after delete on public.transaction_entries referencing old table as removed
    for each statement execute function public.voucher_sides_of_line_writes();
create or replace trigger voucher_sides_lines_changed
    after update on public.transaction_entries referencing old table as removed new table as added
    for each statement execute function public.voucher_sides_of_line_writes();
create or replace trigger voucher_sides_vouchers_added
    before insert on public.transactions
    for each row
    when (num_nonnulls(new.first_line_id, new.first_account_id, new.first_side,
        new.second_line_id, new.second_side) > 0)
    execute function public.voucher_sides_kept();
create or replace trigger voucher_sides_vouchers_changed
    before update of user_id, first_line_id, first_account_id, first_side, second_line_id,
        second_side on public.transactions
    for each row execute function public.voucher_sides_kept();

-- Debit and credit totals by account over the vouchers of a period. Balances as of a day: give
-- p_to alone; without bounds every voucher counts, undated ones too. A line carrying an account
-- id comes back under that id (account null); a line without one under the name it carries
-- (account_id null), for the caller to match by name as the ledger does. With p_account, of the
-- lines carrying an id only those of the account of that name count: one account's balance; with
-- p_accounts (a list of names), only those of the accounts of those names. Summed from the kept
-- day cells (ledger_days).
--   select * from public.account_totals(p_to => '2025-03-31');
drop function if exists public.account_totals(date, date);
drop function if exists public.account_totals(date, date, text);
create or replace function public.account_totals(p_from date default null, p_to date default null,
    p_account text default null, p_accounts jsonb default null)
returns table (account_id bigint, account text, debit_amount numeric, credit_amount numeric,
    entries bigint)
language sql
stable
security invoker
set search_path = public
as $$
    select s.account_id, s.account, s.debit_amount, s.credit_amount, s.entries
    from (
        select case when k.linked then k.account_id end as account_id,
            case when not k.linked then k.account end as account,
            sum(k.debit) as debit_amount, sum(k.credit) as credit_amount,
            sum(k.entries)::bigint as entries
        from public.ledger_days k
        where k.user_id = (select auth.uid())
            and (p_account is null or not k.linked
                or k.account_id = (select a.id from public.accounts a
                    where a.user_id = auth.uid() and a.account_name = p_account))
            and (p_accounts is null or not k.linked
                or k.account_id in (select a.id from public.accounts a
                    where a.user_id = auth.uid()
                        and a.account_name in (select jsonb_array_elements_text(p_accounts))))
            and (coalesce(p_from, p_to) is null
                or k.day >= coalesce(to_char(p_from, 'YYYY-MM-DD'), '0'))
            and (p_to is null or k.day < to_char(p_to + 1, 'YYYY-MM-DD'))
        group by k.linked, k.account_id, k.account
    ) s
    order by s.account_id nulls last, s.account collate "C";
$$;
revoke all on function public.account_totals(date, date, text, jsonb) from public;
grant execute on function public.account_totals(date, date, text, jsonb) to authenticated;

-- The same totals per month ("yyyy-MM") of the dated vouchers of a period, by account as above.
-- With p_account_type ("Cash", "Bank", "Expense"; a missing type reads as "System") only lines
-- of accounts of that type come back under an id; lines without an id always come back by name.
--   select * from public.account_monthly_totals('2024-04-01', '2025-03-31', 'Cash');
create or replace function public.account_monthly_totals(p_from date default null,
    p_to date default null, p_account_type text default null)
returns table (month text, account_id bigint, account text, debit_amount numeric,
    credit_amount numeric, entries bigint)
language sql
stable
security invoker
set search_path = public
as $$
    select s.month, s.account_id, s.account, s.debit_amount, s.credit_amount, s.entries
    from (
        select left(t.transaction_date, 7) as month, e.account_id,
            case when e.account_id is null then e.account end as account,
            coalesce(sum(e.debit_amount), 0) as debit_amount,
            coalesce(sum(e.credit_amount), 0) as credit_amount,
            count(*) filter (where coalesce(e.debit_amount, 0) > 0
                or coalesce(e.credit_amount, 0) > 0) as entries
        from public.transaction_entries e
        join public.transactions t on t.id = e.transaction_id
        left join public.accounts a on a.id = e.account_id and a.user_id = auth.uid()
        where e.user_id = auth.uid()
            and (e.account_id is not null or coalesce(e.account, '') <> '')
            and (p_account_type is null or e.account_id is null
                or (a.id is not null and coalesce(a.account_type, 'System') = p_account_type))
            and t.transaction_date >= coalesce(to_char(p_from, 'YYYY-MM-DD'), '0')
            and (p_to is null or t.transaction_date < to_char(p_to + 1, 'YYYY-MM-DD'))
        group by 1, 2, 3
    ) s
    order by s.month collate "C", s.account_id nulls last, s.account collate "C";
$$;
revoke all on function public.account_monthly_totals(date, date, text) from public;
grant execute on function public.account_monthly_totals(date, date, text) to authenticated;

-- The same totals per voucher day ("yyyy-MM-dd") of the dated vouchers of a period, by account as
-- account_totals: the bank and cash screens draw a balance day by day from them.
--   select * from public.account_day_totals('2025-03-02', '2025-03-31');
create or replace function public.account_day_totals(p_from date default null,
    p_to date default null)
returns table (day text, account_id bigint, account text, debit_amount numeric,
    credit_amount numeric, entries bigint)
language sql
stable
security invoker
set search_path = public
as $$
    select s.day, s.account_id, s.account, s.debit_amount, s.credit_amount, s.entries
    from (
        select left(t.transaction_date, 10) as day, e.account_id,
            case when e.account_id is null then e.account end as account,
            coalesce(sum(e.debit_amount), 0) as debit_amount,
            coalesce(sum(e.credit_amount), 0) as credit_amount,
            count(*) filter (where coalesce(e.debit_amount, 0) > 0
                or coalesce(e.credit_amount, 0) > 0) as entries
        from public.transaction_entries e
        join public.transactions t on t.id = e.transaction_id
        where e.user_id = auth.uid()
            and (e.account_id is not null or coalesce(e.account, '') <> '')
            and t.transaction_date >= coalesce(to_char(p_from, 'YYYY-MM-DD'), '0')
            and (p_to is null or t.transaction_date < to_char(p_to + 1, 'YYYY-MM-DD'))
        group by 1, 2, 3
    ) s
    order by s.day collate "C", s.account_id nulls last, s.account collate "C";
$$;
revoke all on function public.account_day_totals(date, date) from public;
grant execute on function public.account_day_totals(date, date) to authenticated;

-- The totals of account_totals over only the vouchers of a period that have a line on the
-- account named p_account: a line carrying that account's id, or carrying no id and that name
-- (trimmed, any case). What the bank analytics of one account reads its interest from.
--   select * from public.account_voucher_totals('HDFC Bank', '2024-04-01', '2025-03-31');
create or replace function public.account_voucher_totals(p_account text, p_from date default null,
    p_to date default null)
returns table (account_id bigint, account text, debit_amount numeric, credit_amount numeric,
    entries bigint)
language sql
stable
security invoker
set search_path = public
as $$
    with chosen as (
        select a.id, lower(btrim(a.account_name)) as name_key
        from public.accounts a
        where a.user_id = auth.uid() and a.account_name = p_account
    ), touched as (
        select distinct e.transaction_id
        from public.transaction_entries e
        join chosen c on c.id = e.account_id
            or (e.account_id is null and lower(btrim(e.account)) = c.name_key)
        where e.user_id = auth.uid()
    )
    select s.account_id, s.account, s.debit_amount, s.credit_amount, s.entries
    from (
        select e.account_id,
            case when e.account_id is null then e.account end as account,
            coalesce(sum(e.debit_amount), 0) as debit_amount,
            coalesce(sum(e.credit_amount), 0) as credit_amount,
            count(*) filter (where coalesce(e.debit_amount, 0) > 0
                or coalesce(e.credit_amount, 0) > 0) as entries
        from public.transaction_entries e
        join public.transactions t on t.id = e.transaction_id
        where e.user_id = auth.uid()
            and e.transaction_id in (select transaction_id from touched)
            and (e.account_id is not null or coalesce(e.account, '') <> '')
            and (coalesce(p_from, p_to) is null
                or t.transaction_date >= coalesce(to_char(p_from, 'YYYY-MM-DD'), '0'))
            and (p_to is null or t.transaction_date < to_char(p_to + 1, 'YYYY-MM-DD'))
        group by 1, 2
    ) s
    order by s.account_id nulls last, s.account collate "C";
$$;
revoke all on function public.account_voucher_totals(text, date, date) from public;
grant execute on function public.account_voucher_totals(text, date, date) to authenticated;

-- An account's statement lines: the lines carrying p_account_id in the order they were written
-- (created_at, id), each with its voucher's date, type, number and long narration, and the
-- account of the voucher's first line by (entry_order, id) that has a name and does not carry
-- the id, when that line carries an id of its own (null otherwise: the caller matches a line
-- without an id by name), as the voucher's kept sides tell it. Lines of a voucher gone are left
-- out. With a period (days, both included), only the lines of vouchers whose date text falls in
-- it or whose date says nothing of where they fall: none, or one not shaped "yyyy-mm-dd...".
--   select * from public.account_statement_lines(7, '2025-04-01', '2025-06-30');
drop function if exists public.account_statement_lines(bigint);
create or replace function public.account_statement_lines(p_account_id bigint,
    p_from date default null, p_to date default null)
returns table (transaction_id bigint, debit_amount numeric, credit_amount numeric,
    short_narration text, transaction_date text, voucher_type text, voucher_no text,
    long_narration text, other_account text)
language sql
stable
security invoker
set search_path = public
as $$
    select e.transaction_id, e.debit_amount, e.credit_amount, e.short_narration,
        t.transaction_date, t.voucher_type, t.voucher_no, t.long_narration,
        case when t.first_account_id is distinct from e.account_id then t.first_side
            else t.second_side end
    from public.transaction_entries e
    join public.transactions t on t.id = e.transaction_id and t.user_id = auth.uid()
    where e.user_id = auth.uid() and e.account_id = p_account_id
        and (t.transaction_date is null or t.transaction_date not like '____-__-__%'
            or ((p_from is null or t.transaction_date >= to_char(p_from, 'YYYY-MM-DD'))
                and (p_to is null or t.transaction_date < to_char(p_to + 1, 'YYYY-MM-DD'))))
    order by e.created_at, e.id;
$$;
revoke all on function public.account_statement_lines(bigint, date, date) from public;
grant execute on function public.account_statement_lines(bigint, date, date) to authenticated;

-- A voucher date written as this system writes local times, "yyyy-mm-ddThh:mm:ss.mmm", or as the
-- bills write their day, "yyyy-mm-dd" (its first moment), naming a real day and time: such dates
-- order as their moments do (statement_moment), so a statement of them can be paged in the store.
--   select public.is_plain_local_time('2025-04-01T10:00:00.000');
create or replace function public.is_plain_local_time(p_text text)
returns boolean
language sql
immutable
set search_path = public
as $$
    select case
        when p_text ~ '^[0-9]{4}-(0[1-9]|1[0-2])-(0[1-9]|[12][0-9]|3[01])(T([01][0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9]\.[0-9]{3})?$'
            and left(p_text, 4) <> '0000'
        then substr(p_text, 9, 2)::int <= extract(day from make_date(left(p_text, 4)::int,
            substr(p_text, 6, 2)::int, 1) + interval '1 month - 1 day')
        else false
    end;
$$;
grant execute on function public.is_plain_local_time(text) to authenticated;

-- A plain voucher date as the text of its moment: a day alone is its first moment, so it takes its
-- place among that day's times as the whole statement gives it.
--   select public.statement_moment('2025-04-01');
create or replace function public.statement_moment(p_text text)
returns text
language sql
immutable
set search_path = public
as $$
    select case when length(p_text) = 10 then p_text || 'T00:00:00.000' else p_text end;
$$;
grant execute on function public.statement_moment(text) to authenticated;

-- An account's statement figures over the period from p_from's first moment through the local
-- time p_through ("yyyy-mm-ddThh:mm:ss.mmm"), of the lines carrying p_account_id: the movement
-- (debit minus credit) before the period's first day (opening), the period's debits, credits and
-- lines, its first and last day with lines, and the lines whose voucher date is not a plain local
-- time that either say nothing of their day or fall within two days of the period (irregular):
-- while there are none, account_statement_page gives the statement's rows.
--   select * from public.account_statement_summary(7, '2025-04-01', '2026-03-31T23:59:59.999');
create or replace function public.account_statement_summary(p_account_id bigint,
    p_from date default null, p_through text default null)
returns table (opening numeric, debits numeric, credits numeric, lines bigint, irregular bigint,
    first_day text, last_day text)
language sql
stable
security invoker
set search_path = public
as $$
    with own as (
        select coalesce(e.debit_amount, 0) as debit, coalesce(e.credit_amount, 0) as credit,
            t.transaction_date as day_text,
            t.transaction_date collate "C" >= coalesce(to_char(p_from, 'YYYY-MM-DD'), '')
                and (p_through is null or t.transaction_date collate "C" <= p_through)
                as within
        from public.transaction_entries e
        join public.transactions t on t.id = e.transaction_id and t.user_id = auth.uid()
        where e.user_id = auth.uid() and e.account_id = p_account_id
    )
    select
        coalesce(sum(debit - credit) filter (where p_from is not null
            and day_text like '____-__-__%'
            and left(day_text, 10) collate "C" < to_char(p_from, 'YYYY-MM-DD')), 0),
        coalesce(sum(debit) filter (where within), 0),
        coalesce(sum(credit) filter (where within), 0),
        count(*) filter (where within),
        count(*) filter (where not public.is_plain_local_time(day_text)
            and (day_text is null or day_text not like '____-__-__%'
                or ((p_from is null
                        or day_text collate "C" >= to_char(p_from - 2, 'YYYY-MM-DD'))
                    and (p_through is null or day_text collate "C"
                        < to_char(left(p_through, 10)::date + 3, 'YYYY-MM-DD'))))),
        min(left(day_text, 10) collate "C") filter (where within),
        max(left(day_text, 10) collate "C") filter (where within)
    from own;
$$;
revoke all on function public.account_statement_summary(bigint, date, text) from public;
grant execute on function public.account_statement_summary(bigint, date, text) to authenticated;

-- One page of an account's statement over the period of account_statement_summary: p_limit of
-- the lines carrying p_account_id from row p_offset, in statement order (voucher date, the
-- statement's rank of voucher types, then as written: created_at, id), with the columns of
-- account_statement_lines and the debit minus credit of the period's lines before each
-- (moved_before), so each page's running balance continues the one before it.
--   select * from public.account_statement_page(7, '2025-04-01', '2026-03-31T23:59:59.999', 200, 200);
create or replace function public.account_statement_page(p_account_id bigint,
    p_from date default null, p_through text default null, p_offset integer default 0,
    p_limit integer default 200)
returns table (transaction_id bigint, debit_amount numeric, credit_amount numeric,
    short_narration text, transaction_date text, voucher_type text, voucher_no text,
    long_narration text, other_account text, moved_before numeric)
language sql
stable
security invoker
set search_path = public
as $$
    select s.transaction_id, s.debit_amount, s.credit_amount, s.short_narration,
        s.transaction_date, s.voucher_type, s.voucher_no, s.long_narration,
        s.other_account, s.moved_before
    from (
        select e.transaction_id, e.debit_amount, e.credit_amount, e.short_narration,
            t.transaction_date, t.voucher_type, t.voucher_no, t.long_narration,
            case when t.first_account_id is distinct from e.account_id then t.first_side
                else t.second_side end as other_account,
            coalesce(sum(coalesce(e.debit_amount, 0) - coalesce(e.credit_amount, 0)) over earlier, 0)
                as moved_before,
            row_number() over in_order as place
        from public.transaction_entries e
        join public.transactions t on t.id = e.transaction_id and t.user_id = auth.uid()
        where e.user_id = auth.uid() and e.account_id = p_account_id
            and t.transaction_date collate "C" >= coalesce(to_char(p_from, 'YYYY-MM-DD'), '')
            and (p_through is null or t.transaction_date collate "C" <= p_through)
        window in_order as (order by public.statement_moment(t.transaction_date) collate "C",
                case lower(t.voucher_type) when 'sales' then 1 when 'sale' then 1
                    when 'purchase' then 2 when 'rental' then 3 when 'rental_deposit' then 4
                    when 'journal' then 5 when 'receipt' then 6 when 'payment' then 7
                    else 999 end,
                e.created_at, e.id),
            earlier as (in_order rows between unbounded preceding and 1 preceding)
    ) s
    order by s.place
    offset greatest(p_offset, 0)
    limit greatest(p_limit, 0);
$$;
revoke all on function public.account_statement_page(bigint, date, text, integer, integer)
    from public;
grant execute on function public.account_statement_page(bigint, date, text, integer, integer)
    to authenticated;

-- What each account's lines carrying its id add up to by voucher type (none as '') and voucher
-- day (the first ten characters of the date, none as ''), kept in step with every write to the
-- vouchers and their lines by the triggers below, so an account's breakdown reads these few rows
-- rather than every line the account ever had. Written by the triggers only.
create table if not exists public.account_type_days (
    user_id uuid not null,
    account_id bigint not null,
    voucher_type text not null,
    day text not null,
    debit numeric not null default 0,
    credit numeric not null default 0,
    lines bigint not null default 0,
    primary key (user_id, account_id, voucher_type, day)
);
alter table public.account_type_days enable row level security;
drop policy if exists "account_type_days_owner" on public.account_type_days;
create policy "account_type_days_owner" on public.account_type_days for select to authenticated
    using (user_id = auth.uid());
grant select on public.account_type_days to authenticated;

-- Cells left without lines, so they are found and go without a walk of the owner's cells.
create index if not exists account_type_days_emptied_idx on public.account_type_days (user_id)
    where lines = 0;

-- Adds the moves (a JSON array of {user_id, account_id, voucher_type, day, debit, credit,
-- lines}, signed) to their cells, each cell once however many of its lines moved; a cell left
-- without lines goes.
create or replace function public.account_type_days_move(p_moves jsonb)
returns void
language plpgsql
security definer
set search_path = public
as $$
begin
    insert into public.account_type_days as k (user_id, account_id, voucher_type, day, debit,
        credit, lines)
    select (m ->> 'user_id')::uuid, (m ->> 'account_id')::bigint, m ->> 'voucher_type',
        m ->> 'day', sum((m ->> 'debit')::numeric), sum((m ->> 'credit')::numeric),
        sum((m ->> 'lines')::bigint)
    from jsonb_array_elements(p_moves) m
    group by 1, 2, 3, 4
    having sum((m ->> 'debit')::numeric) <> 0 or sum((m ->> 'credit')::numeric) <> 0
        or sum((m ->> 'lines')::bigint) <> 0
    on conflict (user_id, account_id, voucher_type, day) do update
        set debit = k.debit + excluded.debit, credit = k.credit + excluded.credit,
            lines = k.lines + excluded.lines;
    delete from public.account_type_days k
    where k.lines = 0
        and k.user_id in (select distinct (m ->> 'user_id')::uuid
            from jsonb_array_elements(p_moves) m);
end $$;
revoke all on function public.account_type_days_move(jsonb) from public, anon, authenticated;

-- The lines a statement wrote, changed or deleted move their cells, all at once; lines of a
-- voucher gone (deleted with it) move nothing.
create or replace function public.account_type_days_of_lines()
returns trigger
language plpgsql
security definer
set search_path = public
as $$
declare
    moves jsonb := '[]';
begin
    if tg_op in ('UPDATE', 'DELETE') then
        moves := moves || (select coalesce(jsonb_agg(jsonb_build_object('user_id', e.user_id,
                'account_id', e.account_id, 'voucher_type', coalesce(t.voucher_type, ''),
                'day', coalesce(left(t.transaction_date, 10), ''),
                'debit', -coalesce(e.debit_amount, 0), 'credit', -coalesce(e.credit_amount, 0),
                'lines', -1)), '[]')
            from removed e join public.transactions t on t.id = e.transaction_id
                and t.user_id = e.user_id
            where e.account_id is not null);
    end if;
    if tg_op in ('INSERT', 'UPDATE') then
        moves := moves || (select coalesce(jsonb_agg(jsonb_build_object('user_id', e.user_id,
                'account_id', e.account_id, 'voucher_type', coalesce(t.voucher_type, ''),
                'day', coalesce(left(t.transaction_date, 10), ''),
                'debit', coalesce(e.debit_amount, 0), 'credit', coalesce(e.credit_amount, 0),
                'lines', 1)), '[]')
            from added e join public.transactions t on t.id = e.transaction_id
                and t.user_id = e.user_id
            where e.account_id is not null);
    end if;
    perform public.account_type_days_move(moves);
    return null;
end $$;
revoke all on function public.account_type_days_of_lines() from public, anon, authenticated;

-- A voucher's lines under its owner, type and day, `p_sign` times, as moves.
create or replace function public.account_type_days_of_voucher(p_voucher public.transactions,
    p_sign integer)
returns jsonb
language sql
stable
security definer
set search_path = public
as $$
    select coalesce(jsonb_agg(jsonb_build_object('user_id', e.user_id,
            'account_id', e.account_id, 'voucher_type', coalesce(p_voucher.voucher_type, ''),
            'day', coalesce(left(p_voucher.transaction_date, 10), ''),
            'debit', p_sign * coalesce(e.debit_amount, 0),
            'credit', p_sign * coalesce(e.credit_amount, 0), 'lines', p_sign)), '[]')
    from public.transaction_entries e
    where e.transaction_id = p_voucher.id and e.user_id = p_voucher.user_id
        and e.account_id is not null
$$;
revoke all on function public.account_type_days_of_voucher(public.transactions, integer)
    from public, anon, authenticated;

-- A voucher deleted takes its lines' cells with it (its lines, deleted after it, find it gone);
-- one given another owner, type or day moves them.
create or replace function public.account_type_days_of_vouchers()
returns trigger
language plpgsql
security definer
set search_path = public
as $$
begin
    if tg_op = 'DELETE' then
        perform public.account_type_days_move(public.account_type_days_of_voucher(old, -1));
        return old;
    end if;
    perform public.account_type_days_move(public.account_type_days_of_voucher(old, -1)
        || public.account_type_days_of_voucher(new, 1));
    return null;
end $$;
revoke all on function public.account_type_days_of_vouchers() from public, anon, authenticated;

-- Books written before the cells were kept are summed once, as the triggers are first made.
delete from public.account_type_days
where not exists (select 1 from pg_trigger where tgname = 'account_type_days_lines');
insert into public.account_type_days (user_id, account_id, voucher_type, day, debit, credit,
    lines)
select e.user_id, e.account_id, coalesce(t.voucher_type, ''),
    coalesce(left(t.transaction_date, 10), ''), sum(coalesce(e.debit_amount, 0)),
    sum(coalesce(e.credit_amount, 0)), count(*)
from public.transaction_entries e
join public.transactions t on t.id = e.transaction_id and t.user_id = e.user_id
where e.account_id is not null
    and not exists (select 1 from pg_trigger where tgname = 'account_type_days_lines')
group by 1, 2, 3, 4;
-- Each statement's lines at once: a batch of lines moves each cell once. A trigger with
-- transition tables takes one event and no column list.
create or replace trigger account_type_days_lines
    after insert on public.transaction_entries referencing new table as added
    for each statement execute function public.account_type_days_of_lines();
create or replace trigger account_type_days_lines_removed
    after delete on public.transaction_entries referencing old table as removed
    for each statement execute function public.account_type_days_of_lines();
create or replace trigger account_type_days_lines_changed
    after update on public.transaction_entries referencing old table as removed new table as added
    for each statement execute function public.account_type_days_of_lines();
create or replace trigger account_type_days_vouchers_removed
    before delete on public.transactions
    for each row execute function public.account_type_days_of_vouchers();
create or replace trigger account_type_days_vouchers_changed
    after update of user_id, transaction_date, voucher_type on public.transactions
    for each row
    when (old.user_id is distinct from new.user_id
        or coalesce(old.voucher_type, '') <> coalesce(new.voucher_type, '')
        or coalesce(left(old.transaction_date, 10), '')
            <> coalesce(left(new.transaction_date, 10), ''))
    execute function public.account_type_days_of_vouchers();

-- The lines carrying p_account_id summed by month (the "yyyy-mm" of the voucher date) and by voucher
-- type (as stored, none as ''), each group with its debits, credits and lines; the groups of each
-- kind come in the order their first line comes in the statement (see account_statement_page).
-- The sums are the kept cells'; a type's first line is dated '' or on its first dated day (or,
-- having neither, undated), so only the first lines of those are read to order the types.
--   select * from public.account_statement_breakdown(7);
create or replace function public.account_statement_breakdown(p_account_id bigint)
returns table (kind text, label text, debit numeric, credit numeric, lines bigint)
language sql
stable
security invoker
set search_path = public
as $$
    with cells as (
        select k.voucher_type, k.day, k.debit, k.credit, k.lines
        from public.account_type_days k
        where k.user_id = auth.uid() and k.account_id = p_account_id
    ), months as (
        select left(c.day, 7) as label, sum(c.debit) as debit, sum(c.credit) as credit,
            sum(c.lines)::bigint as lines
        from cells c group by 1
    ), types as (
        select c.voucher_type as label, sum(c.debit) as debit, sum(c.credit) as credit,
            sum(c.lines)::bigint as lines,
            min(c.day collate "C") filter (where c.day <> '') as first_day
        from cells c group by 1
    ), placed as (
        -- A type's first line is dated '', else on its first dated day, else undated;
        -- the first of each, found in date order, and the first of those.
        select y.label, y.debit, y.credit, y.lines, f.*
        from types y
        cross join lateral (
            select * from (
                (select t.transaction_date as first_date, e.created_at as first_written,
                    e.id as first_id
                from public.transactions t
                join public.transaction_entries e on e.transaction_id = t.id
                    and e.user_id = auth.uid() and e.account_id = p_account_id
                where t.user_id = auth.uid() and t.voucher_type = y.label
                    and t.transaction_date = ''
                order by e.created_at, e.id
                limit 1)
                union all
                (select t.transaction_date, e.created_at, e.id
                from public.transactions t
                join public.transaction_entries e on e.transaction_id = t.id
                    and e.user_id = auth.uid() and e.account_id = p_account_id
                where t.user_id = auth.uid() and t.voucher_type = y.label
                    and t.transaction_date collate "C" >= y.first_day
                    -- that day's dates, with a time ("T…") or without
                    and t.transaction_date collate "C" < y.first_day || 'U'
                order by public.statement_moment(t.transaction_date) collate "C", e.created_at,
                    e.id
                limit 1)
                union all
                (select t.transaction_date, e.created_at, e.id
                from public.transactions t
                join public.transaction_entries e on e.transaction_id = t.id
                    and e.user_id = auth.uid() and e.account_id = p_account_id
                where y.first_day is null and t.user_id = auth.uid()
                    and t.voucher_type = y.label and t.transaction_date is null
                order by e.created_at, e.id
                limit 1)
            ) c
            order by public.statement_moment(c.first_date) collate "C", c.first_written,
                c.first_id
            limit 1
        ) f
    )
    select kind, label, debit, credit, lines from (
        -- Undated lines come last in the statement, lines dated '' first.
        select 'month' as kind, m.label, m.debit, m.credit, m.lines,
            row_number() over (order by m.label = '' and not exists (
                    select 1 from public.transactions t
                    join public.transaction_entries e on e.transaction_id = t.id
                        and e.user_id = auth.uid() and e.account_id = p_account_id
                    where t.user_id = auth.uid() and t.transaction_date = ''),
                m.label collate "C") as n
        from months m
        union all
        select 'type', p.label, p.debit, p.credit, p.lines,
            row_number() over (order by public.statement_moment(p.first_date) collate "C",
                case lower(p.label) when 'sales' then 1 when 'sale' then 1
                    when 'purchase' then 2 when 'rental' then 3 when 'rental_deposit' then 4
                    when 'journal' then 5 when 'receipt' then 6 when 'payment' then 7
                    else 999 end,
                p.first_written, p.first_id)
        from placed p
    ) g
    order by kind, n;
$$;
revoke all on function public.account_statement_breakdown(bigint) from public;
grant execute on function public.account_statement_breakdown(bigint) to authenticated;

-- Per account, the days that age its open bills, first in first out over its dated vouchers:
-- oldest_open_debit is the first day whose debits, added up from the start, exceed every credit
-- (the oldest debit not yet settled), oldest_open_credit the same the other way, and last_debit
-- and last_credit the last day of each side. Keyed by account as account_totals. With
-- p_accounts (a list of account names), of the lines carrying an id only those of the accounts of
-- those names count; lines without one all do. With p_side 'debit' only the days that age open
-- debits are answered (oldest_open_debit, last_credit), with 'credit' only those of open credits;
-- the others are null. Read from the kept day cells (ledger_days).
--   select * from public.account_bill_dates();
--   select * from public.account_bill_dates('["Asha Traders"]', 'debit');
drop function if exists public.account_bill_dates();
drop function if exists public.account_bill_dates(jsonb);
create or replace function public.account_bill_dates(p_accounts jsonb default null,
    p_side text default null)
returns table (account_id bigint, account text, debit_amount numeric, credit_amount numeric,
    oldest_open_debit text, oldest_open_credit text, last_debit text, last_credit text)
language sql
stable
security invoker
set search_path = public
as $$
    with days as (
        select case when k.linked then k.account_id end as account_id,
            case when not k.linked then k.account end as account, k.day, k.debit, k.credit
        from public.ledger_days k
        where k.user_id = (select auth.uid()) and k.day <> ''
            and (p_accounts is null or not k.linked
                or k.account_id in (select a.id from public.accounts a
                    where a.user_id = auth.uid()
                        and a.account_name in (select jsonb_array_elements_text(p_accounts))))
    ), running as (
        select d.*, sum(d.debit) over upto as debits_to, sum(d.credit) over upto as credits_to,
            sum(d.debit) over whole as debits, sum(d.credit) over whole as credits
        from days d
        window whole as (partition by d.account_id, d.account),
            upto as (partition by d.account_id, d.account order by d.day collate "C")
    )
    select r.account_id, r.account, max(r.debits), max(r.credits),
        case when p_side is distinct from 'credit' then
            min(case when r.debits_to > r.credits then r.day end collate "C") end,
        case when p_side is distinct from 'debit' then
            min(case when r.credits_to > r.debits then r.day end collate "C") end,
        case when p_side is distinct from 'debit' then
            max(case when r.debit > 0 then r.day end collate "C") end,
        case when p_side is distinct from 'credit' then
            max(case when r.credit > 0 then r.day end collate "C") end
    from running r
    group by r.account_id, r.account
    order by r.account_id nulls last, r.account collate "C";
$$;
revoke all on function public.account_bill_dates(jsonb, text) from public;
grant execute on function public.account_bill_dates(jsonb, text) to authenticated;

-- Sales and purchase bills per month ("yyyy-MM") of a period: kind ('sales' or 'purchases'), the
-- bill count, the items' amount before bill sundries (total_item_amount), the GST and the bill
-- total. Bills without a date have no month and are left out.
--   select * from public.trade_monthly_totals('2024-01-01', '2024-12-31');
create or replace function public.trade_monthly_totals(p_from date default null,
    p_to date default null)
returns table (kind text, month text, bills bigint, taxable_amount numeric, tax_amount numeric,
    total_amount numeric)
language sql
stable
security invoker
set search_path = public
as $$
    select s.kind, s.month, s.bills, s.taxable_amount, s.tax_amount, s.total_amount
    from (
        select b.kind, left(b.voucher_date, 7) as month, count(*) as bills,
            coalesce(sum(b.total_item_amount), 0) as taxable_amount,
            coalesce(sum(coalesce(b.cgst_amount, 0) + coalesce(b.sgst_amount, 0)
                + coalesce(b.igst_amount, 0)), 0) as tax_amount,
            coalesce(sum(b.total_amount), 0) as total_amount
        from (
            select 'sales'::text as kind, x.voucher_date, x.total_item_amount, x.cgst_amount,
                x.sgst_amount, x.igst_amount, x.total_amount
            from public.sales x where x.user_id = auth.uid()
            union all
            select 'purchases', x.voucher_date, x.total_item_amount, x.cgst_amount,
                x.sgst_amount, x.igst_amount, x.total_amount
            from public.purchases x where x.user_id = auth.uid()
        ) b
        where b.voucher_date >= coalesce(to_char(p_from, 'YYYY-MM-DD'), '0')
            and (p_to is null or b.voucher_date < to_char(p_to + 1, 'YYYY-MM-DD'))
        group by 1, 2
    ) s
    order by s.kind collate "C", s.month collate "C";
$$;
revoke all on function public.trade_monthly_totals(date, date) from public;
grant execute on function public.trade_monthly_totals(date, date) to authenticated;

-- The same figures by party (the name on the bill) over the bills of a period; without bounds
-- every bill counts, undated ones too.
--   select * from public.trade_party_totals('2024-04-01', '2025-03-31');
create or replace function public.trade_party_totals(p_from date default null,
    p_to date default null)
returns table (kind text, party text, bills bigint, taxable_amount numeric, tax_amount numeric,
    total_amount numeric)
language sql
stable
security invoker
set search_path = public
as $$
    select s.kind, s.party, s.bills, s.taxable_amount, s.tax_amount, s.total_amount
    from (
        select b.kind, b.party, count(*) as bills,
            coalesce(sum(b.total_item_amount), 0) as taxable_amount,
            coalesce(sum(coalesce(b.cgst_amount, 0) + coalesce(b.sgst_amount, 0)
                + coalesce(b.igst_amount, 0)), 0) as tax_amount,
            coalesce(sum(b.total_amount), 0) as total_amount
        from (
            select 'sales'::text as kind, x.account as party, x.voucher_date,
                x.total_item_amount, x.cgst_amount, x.sgst_amount, x.igst_amount, x.total_amount
            from public.sales x where x.user_id = auth.uid()
            union all
            select 'purchases', x.party, x.voucher_date, x.total_item_amount, x.cgst_amount,
                x.sgst_amount, x.igst_amount, x.total_amount
            from public.purchases x where x.user_id = auth.uid()
        ) b
        where (coalesce(p_from, p_to) is null
                or b.voucher_date >= coalesce(to_char(p_from, 'YYYY-MM-DD'), '0'))
            and (p_to is null or b.voucher_date < to_char(p_to + 1, 'YYYY-MM-DD'))
        group by 1, 2
    ) s
    order by s.kind collate "C", s.party collate "C" nulls last;
$$;
revoke all on function public.trade_party_totals(date, date) from public;
grant execute on function public.trade_party_totals(date, date) to authenticated;

-- Item quantities and amounts by product name over the bills of a period, with the number of
-- bills that carry the product; without bounds every bill counts. With p_kind ('sales' or
-- 'purchases') only the bills of that kind.
--   select * from public.trade_product_totals('2024-04-01', '2025-03-31', 'sales');
drop function if exists public.trade_product_totals(date, date);
create or replace function public.trade_product_totals(p_from date default null,
    p_to date default null, p_kind text default null)
returns table (kind text, product text, bills bigint, quantity numeric, amount numeric)
language sql
stable
security invoker
set search_path = public
as $$
    select s.kind, s.product, s.bills, s.quantity, s.amount
    from (
        select i.kind, i.product_name as product, count(distinct i.bill_id) as bills,
            coalesce(sum(i.qty), 0) as quantity, coalesce(sum(i.amount), 0) as amount
        from (
            select 'sales'::text as kind, x.sale_id as bill_id, x.product_name, x.qty, x.amount,
                b.voucher_date
            from public.sale_items x
            join public.sales b on b.id = x.sale_id and b.user_id = auth.uid()
            where x.user_id = auth.uid() and (p_kind is null or p_kind = 'sales')
            union all
            select 'purchases', x.purchase_id, x.product_name, x.qty, x.amount, b.voucher_date
            from public.purchase_items x
            join public.purchases b on b.id = x.purchase_id and b.user_id = auth.uid()
            where x.user_id = auth.uid() and (p_kind is null or p_kind = 'purchases')
        ) i
        where (coalesce(p_from, p_to) is null
                or i.voucher_date >= coalesce(to_char(p_from, 'YYYY-MM-DD'), '0'))
            and (p_to is null or i.voucher_date < to_char(p_to + 1, 'YYYY-MM-DD'))
        group by 1, 2
    ) s
    order by s.kind collate "C", s.product collate "C" nulls last;
$$;
revoke all on function public.trade_product_totals(date, date, text) from public;
grant execute on function public.trade_product_totals(date, date, text) to authenticated;

-- The same items' amounts alone, for a screen that shows neither quantities nor bill counts.
--   select * from public.trade_product_amounts(null, null, 'sales');
create or replace function public.trade_product_amounts(p_from date default null,
    p_to date default null, p_kind text default null)
returns table (kind text, product text, amount numeric)
language sql
stable
security invoker
set search_path = public
as $$
    select t.kind, t.product, t.amount from public.trade_product_totals(p_from, p_to, p_kind) t
    order by t.kind collate "C", t.product collate "C" nulls last;
$$;
revoke all on function public.trade_product_amounts(date, date, text) from public;
grant execute on function public.trade_product_amounts(date, date, text) to authenticated;

-- The same item quantities and amounts by unit (its text trimmed, '' without one), since
-- quantities in different units never add up to one figure.
--   select * from public.trade_unit_totals('2025-03-07', '2025-03-07', 'sales');
create or replace function public.trade_unit_totals(p_from date default null,
    p_to date default null, p_kind text default null)
returns table (kind text, unit text, bills bigint, quantity numeric, amount numeric)
language sql
stable
security invoker
set search_path = public
as $$
    select s.kind, s.unit, s.bills, s.quantity, s.amount
    from (
        select i.kind, coalesce(trim(i.unit), '') as unit, count(distinct i.bill_id) as bills,
            coalesce(sum(i.qty), 0) as quantity, coalesce(sum(i.amount), 0) as amount
        from (
            select 'sales'::text as kind, x.sale_id as bill_id, x.unit, x.qty, x.amount,
                b.voucher_date
            from public.sale_items x
            join public.sales b on b.id = x.sale_id and b.user_id = auth.uid()
            where x.user_id = auth.uid() and (p_kind is null or p_kind = 'sales')
            union all
            select 'purchases', x.purchase_id, x.unit, x.qty, x.amount, b.voucher_date
            from public.purchase_items x
            join public.purchases b on b.id = x.purchase_id and b.user_id = auth.uid()
            where x.user_id = auth.uid() and (p_kind is null or p_kind = 'purchases')
        ) i
        where (coalesce(p_from, p_to) is null
                or i.voucher_date >= coalesce(to_char(p_from, 'YYYY-MM-DD'), '0'))
            and (p_to is null or i.voucher_date < to_char(p_to + 1, 'YYYY-MM-DD'))
        group by 1, 2
    ) s
    order by s.kind collate "C", s.unit collate "C";
$$;
revoke all on function public.trade_unit_totals(date, date, text) from public;
grant execute on function public.trade_unit_totals(date, date, text) to authenticated;

-- The long sales and purchase lists, read a page at a time: the vouchers a list's query keeps
-- (p_query: search, sorts [{key, ascending}], from, through, minimum_total, maximum_total,
-- parties, gst_natures, material_centres), in the list's order, with its totals and the texts its
-- filters offer. The rules are the lists' own: the search (ignoring case) looks in the number,
-- the party, the notes, the quantities by unit (for purchases only a text a number's short form
-- can hold) and the first two items' names; a sort by date, number, party, quantity (purchases),
-- items' amount or total puts its ties in the order of the sort before it, a sort by any other
-- column keeps the order; sales list by date text, then as entered; purchases by day, then by
-- number with digit runs by value; filtered purchases by day, then by the value of all the
-- number's digits. A bill sundry total is a sale's stated one, a purchase's stated total less its
-- items when above nothing, else the sum of its lines. The embedded store's twin is
-- src/cloud/local/local_trade_list.cpp.
--   select id from public.trade_list_page('sales', '{"search": "rice"}', 0, 101);

-- A quantity as the lists write it: "12.0", "2.5", "0.3333333333333333".
create or replace function public.trade_list_short_form(p double precision)
returns text
language sql
immutable
set search_path = public
as $$
    select case
        when p = trunc(p) and abs(p) < 1e15 and not (p = 0 and p::text like '-%')
            then trunc(p)::bigint::text || '.0'
        when position('.' in p::text) > 0 or p::text in ('NaN', 'Infinity', '-Infinity')
            then p::text
        else p::text || '.0'
    end;
$$;

-- A voucher number as text that sorts ("C") with its digit runs by value: each run becomes '0',
-- its length without leading zeros in four digits, and those digits.
create or replace function public.trade_list_natural_key(p text)
returns text
language sql
immutable
set search_path = public
as $$
    select coalesce(string_agg(case when r.m[1] ~ '^[0-9]'
            then '0' || lpad(length(d.digits)::text, 4, '0') || d.digits else r.m[1] end, ''
            order by r.n), '')
    from regexp_matches(coalesce(p, ''), '([0-9]+|[^0-9]+)', 'g') with ordinality as r(m, n)
    cross join lateral (select case when ltrim(r.m[1], '0') = '' then '0'
        else ltrim(r.m[1], '0') end as digits) d;
$$;

-- A voucher date of the stored ISO forms as a moment (a plain time is local); null otherwise.
create or replace function public.trade_list_moment(p text)
returns timestamptz
language plpgsql
stable
set search_path = public
as $$
begin
    if p is null or p !~ '^\s*\d{4}-\d{2}-\d{2}([T ]\d{2}:\d{2}(:\d{2}(\.\d+)?)?(Z|[+-]\d{2}:?\d{2})?)?\s*$' then
        return null;
    end if;
    return trim(p)::timestamptz;
exception when others then
    return null;
end;
$$;

-- The day a voucher date's first ten characters name; null when they name none.
create or replace function public.trade_list_day(p text)
returns date
language plpgsql
immutable
set search_path = public
as $$
begin
    if p is null or left(p, 10) !~ '^\d{4}-\d{2}-\d{2}$' then
        return null;
    end if;
    return left(p, 10)::date;
exception when others then
    return null;
end;
$$;

-- Every voucher of the kind the query keeps, with what the list sorts and adds up.
create or replace function public.trade_list_vouchers(p_kind text, p_query jsonb default '{}')
returns table (id bigint, voucher_date text, voucher_number text, party text, gst_nature text,
    mat_centre text, dated integer, own_day date, natural_key text, moment timestamptz,
    lenient_day date, digits_empty boolean, digits_length integer, digits text,
    quantity double precision, items bigint, sundries bigint, total bigint, units jsonb)
language plpgsql
stable
security invoker
set search_path = public
as $$
declare
    needle text := lower(coalesce(p_query->>'search', ''));
    quantities boolean;
begin
    if p_kind is null or p_kind not in ('sales', 'purchases') then
        raise exception 'unknown trade list kind: "%"', p_kind using errcode = '22023';
    end if;
    perform (p_query->>'from')::timestamp, (p_query->>'through')::timestamp;
    quantities := p_kind = 'sales'
        or translate(needle, '0123456789.-infaINFA', '') !~ '[\x01-\x7f]';
    return query
    with h as (
        select s.id, s.voucher_date, s.voucher_number, s.account as party, s.notes,
            s.gst_nature, s.mat_centre, s.total_bs_amount as stated
        from public.sales s where p_kind = 'sales' and s.user_id = auth.uid()
        union all
        select s.id, s.voucher_date, s.voucher_number, s.party, s.notes, s.gst_nature,
            s.mat_centre, s.total_amount
        from public.purchases s where p_kind = 'purchases' and s.user_id = auth.uid()
    ), l as (
        select i.sale_id as v, i.id as line, i.product_name, i.item, i.qty, i.unit, i.amount
        from public.sale_items i where p_kind = 'sales' and i.user_id = auth.uid()
        union all
        select i.purchase_id, i.id, i.product_name, i.item, i.qty, i.unit, i.amount
        from public.purchase_items i where p_kind = 'purchases' and i.user_id = auth.uid()
    ), b as (
        select x.sale_id as v, round(coalesce(x.amount, 0) * 100)::bigint as paise
        from public.sale_bill_sundry x where p_kind = 'sales' and x.user_id = auth.uid()
        union all
        select x.purchase_id, round(coalesce(x.amount, 0) * 100)::bigint
        from public.purchase_bill_sundry x where p_kind = 'purchases' and x.user_id = auth.uid()
    ), u as (
        select l.v, lower(trim(coalesce(l.unit, ''))) as key,
            (array_agg(trim(coalesce(l.unit, '')) order by l.line))[1] as spelling,
            coalesce(sum(l.qty), 0)::double precision as q
        from l group by 1, 2
    ), item_sums as (
        select l.v, count(*) as n, coalesce(sum(round(coalesce(l.amount, 0) * 100)), 0)::bigint
                as paise, coalesce(sum(l.qty), 0)::double precision as q,
            (array_agg(coalesce(nullif(l.product_name, ''), nullif(l.item, ''), 'Unknown Item')
                order by l.line)) as names
        from l group by 1
    ), unit_texts as (
        select u.v,
            string_agg(public.trade_list_short_form(u.q)
                || case when u.spelling = '' then '' else ' ' || u.spelling end, ', '
                order by u.key = '', u.key collate "C") as shown,
            jsonb_agg(jsonb_build_object('unit', u.spelling, 'quantity', u.q, 'key', u.key))
                as list
        from u group by 1
    ), f as (
        select h.*, coalesce(s.n, 0) as n, coalesce(s.paise, 0) as paise,
            coalesce(s.q, 0) as q, s.names, coalesce(t.shown, '0.0') as shown,
            coalesce(t.list, '[]'::jsonb) as list,
            (select sum(b.paise) from b where b.v = h.id)::bigint as sundry_lines
        from h left join item_sums s on s.v = h.id left join unit_texts t on t.v = h.id
    ), g as (
        select f.*, case
            when p_kind = 'sales' then
                case when f.stated is null then coalesce(f.sundry_lines, 0)
                     else round(f.stated * 100)::bigint end
            when round(coalesce(f.stated, 0) * 100)::bigint - f.paise > 0
                then round(coalesce(f.stated, 0) * 100)::bigint - f.paise
            else coalesce(f.sundry_lines, 0) end as sundry,
            case when f.n = 0 then 'No items' when f.n = 1 then f.names[1]
                 when f.n = 2 then f.names[1] || ', ' || f.names[2]
                 else f.names[1] || ', ' || f.names[2] || ' +' || (f.n - 2) || ' more'
            end as summary,
            ltrim(regexp_replace(coalesce(f.voucher_number, ''), '[^0-9]', '', 'g'), '0') as d,
            regexp_replace(coalesce(f.voucher_number, ''), '[^0-9]', '', 'g') as all_digits
        from f
    )
    select g.id, g.voucher_date, g.voucher_number, g.party, g.gst_nature, g.mat_centre,
        case when g.voucher_date is null then 1 else 0 end,
        coalesce(public.trade_list_day(g.voucher_date), date '1970-01-01'),
        public.trade_list_natural_key(g.voucher_number),
        coalesce(public.trade_list_moment(g.voucher_date), timestamp '1970-01-01 00:00'),
        coalesce(case when public.trade_list_moment(g.voucher_date) is null then null
                      when g.voucher_date ~ '(Z|[+-]\d{2}:?\d{2})\s*$'
                          then (public.trade_list_moment(g.voucher_date) at time zone 'UTC')::date
                      else public.trade_list_moment(g.voucher_date)::date end,
            date '1970-01-01'),
        g.all_digits = '',
        case when g.all_digits = '' then 0 when g.d = '' then 1 else length(g.d) end,
        case when g.all_digits = '' then '' when g.d = '' then '0' else g.d end,
        g.q, g.paise, g.sundry, g.paise + g.sundry, g.list
    from g
    where (needle = '' or position(needle in lower(coalesce(g.voucher_number, ''))) > 0
            or position(needle in lower(coalesce(g.party, ''))) > 0
            or position(needle in lower(coalesce(g.notes, ''))) > 0
            or (quantities and position(needle in lower(g.shown)) > 0)
            or position(needle in lower(g.summary)) > 0)
        and (p_query->'parties' is null or coalesce(g.party, '') in
            (select jsonb_array_elements_text(p_query->'parties')))
        and (p_query->'gst_natures' is null or coalesce(g.gst_nature, '') in
            (select jsonb_array_elements_text(p_query->'gst_natures')))
        and (p_query->'material_centres' is null or coalesce(g.mat_centre, '') in
            (select jsonb_array_elements_text(p_query->'material_centres')))
        and (g.voucher_date is null or coalesce(p_query->>'from', p_query->>'through') is null
            or (public.trade_list_moment(g.voucher_date) is not null
                and (p_query->>'from' is null or public.trade_list_moment(g.voucher_date)
                    >= (p_query->>'from')::timestamp::timestamptz)
                and (p_query->>'through' is null or public.trade_list_moment(g.voucher_date)
                    <= (p_query->>'through')::timestamp::timestamptz)))
        and (p_query->>'minimum_total' is null
            or (g.paise + g.sundry) / 100.0 >= (p_query->>'minimum_total')::numeric)
        and (p_query->>'maximum_total' is null
            or (g.paise + g.sundry) / 100.0 <= (p_query->>'maximum_total')::numeric);
end;
$$;

-- The list's order over trade_list_vouchers' columns: the sorts asked, the latest first, then a
-- filtered purchase list's order, then the list's own. Only known keys become columns.
create or replace function public.trade_list_order(p_kind text, p_query jsonb default '{}')
returns text
language plpgsql
immutable
set search_path = public
as $$
declare
    s jsonb;
    way text;
    parts text[] := '{}';
    purchases boolean := p_kind = 'purchases';
begin
    for s in select * from jsonb_array_elements(coalesce(p_query->'sorts', '[]'::jsonb)) loop
        way := case when coalesce((s->>'ascending')::boolean, true) then ' asc' else ' desc' end;
        case s->>'key'
            when 'voucher_date' then
                parts := parts || (case when purchases then 'lenient_day' else 'moment' end || way);
            when 'voucher_number' then
                parts := parts || case when purchases then array['digits_empty' || way,
                    'digits_length' || way, 'digits collate "C"' || way,
                    'coalesce(voucher_number, '''') collate "C"' || way]
                    else array['coalesce(voucher_number, '''') collate "C"' || way] end;
            when 'party' then
                if purchases then
                    parts := parts || ('coalesce(party, '''') collate "C"' || way);
                end if;
            when 'account' then
                if not purchases then
                    parts := parts || ('coalesce(party, '''') collate "C"' || way);
                end if;
            when 'quantity' then
                if purchases then
                    parts := parts || ('quantity' || way);
                end if;
            when 'amount' then
                parts := parts || ('items' || way);
            when 'total_amount' then
                parts := parts || ('total' || way);
            else
                null;
        end case;
    end loop;
    if purchases and (p_query ?| array['from', 'through', 'minimum_total', 'maximum_total',
            'parties', 'gst_natures', 'material_centres']) then
        parts := parts || array['lenient_day', 'digits_empty', 'digits_length',
            'digits collate "C"', 'coalesce(voucher_number, '''') collate "C"'];
    end if;
    if purchases then
        parts := parts || array['own_day', 'natural_key collate "C"',
            'coalesce(voucher_number, '''') collate "C"'];
    end if;
    return array_to_string(parts || array['dated', 'voucher_date collate "C"', 'id'], ', ');
end;
$$;

create or replace function public.trade_list_page(p_kind text, p_query jsonb default '{}',
    p_offset integer default 0, p_limit integer default 100)
returns table (id bigint)
language plpgsql
stable
security invoker
set search_path = public
as $$
begin
    return query execute 'select v.id from public.trade_list_vouchers($1, $2) v order by '
        || public.trade_list_order(p_kind, p_query) || ' offset $3 limit $4'
        using p_kind, coalesce(p_query, '{}'), greatest(coalesce(p_offset, 0), 0),
            greatest(coalesce(p_limit, 100), 0);
end;
$$;
revoke all on function public.trade_list_page(text, jsonb, integer, integer) from public;
grant execute on function public.trade_list_page(text, jsonb, integer, integer) to authenticated;

-- The totals row of a list's query: its vouchers, the items' amount, the bill sundries and the
-- quantities by unit, each unit named as the first voucher of the list spells it.
create or replace function public.trade_list_totals(p_kind text, p_query jsonb default '{}')
returns table (vouchers bigint, items numeric, sundries numeric, units jsonb)
language plpgsql
stable
security invoker
set search_path = public
as $$
begin
    return query execute 'with v as (select t.*, row_number() over (order by '
        || public.trade_list_order(p_kind, p_query) || ') as place '
        || 'from public.trade_list_vouchers($1, $2) t) '
        || 'select (select count(*) from v), '
        || '(select coalesce(sum(v.items), 0) from v) / 100.0, '
        || '(select coalesce(sum(v.sundries), 0) from v) / 100.0, '
        || '(select coalesce(jsonb_agg(jsonb_build_object(''unit'', x.unit, ''quantity'', x.q)), '
        || '''[]''::jsonb) from (select (array_agg(e->>''unit'' order by v.place))[1] as unit, '
        || 'sum((e->>''quantity'')::double precision) as q '
        || 'from v, jsonb_array_elements(v.units) e group by e->>''key'') x)'
        using p_kind, coalesce(p_query, '{}');
end;
$$;
revoke all on function public.trade_list_totals(text, jsonb) from public;
grant execute on function public.trade_list_totals(text, jsonb) to authenticated;

-- The distinct texts, none empty, of a list's party (sales: account), gst_nature or mat_centre,
-- in the list's order of first appearance, as its filters offer them.
create or replace function public.trade_list_choices(p_kind text, p_column text)
returns table (choice text)
language plpgsql
stable
security invoker
set search_path = public
as $$
declare
    col text := case
        when p_column = case when p_kind = 'purchases' then 'party' else 'account' end
            then 'party'
        when p_column in ('gst_nature', 'mat_centre') then p_column end;
begin
    if col is null then
        raise exception 'no list choices of column "%"', p_column using errcode = '22023';
    end if;
    return query execute format('select c.choice from (select v.%1$I as choice, '
        || 'row_number() over (order by ' || public.trade_list_order(p_kind, '{}')
        || ') as place from public.trade_list_vouchers($1, ''{}'') v '
        || 'where coalesce(v.%1$I, '''') <> '''') c group by c.choice order by min(c.place)', col)
        using p_kind;
end;
$$;
revoke all on function public.trade_list_choices(text, text) from public;
grant execute on function public.trade_list_choices(text, text) to authenticated;

-- A page of the stock movement list: the ids of the movements the query keeps (p_query: search,
-- kind, sort, ascending, kind_order), in its order. A movement is read as the stock service reads
-- it: its product's name, its quantity, rate and value (the quantity by the rate without one),
-- its type (a rental by its direction: going out, below 0, rent; coming back, above 0, a rental
-- return), its date (transaction_date, else when it was written) and its reference
-- (transaction_id). The search (ignoring case) looks in the name and the reference; a sort by
-- productName, quantity, rate, amount, transactionType (the kinds in kind_order), referenceNumber
-- or the date keeps the order of equal ones: newest first, the dateless last, then as entered.
-- The embedded store's twin is src/cloud/local/local_stock_movement_pages.cpp.
--   select id from public.stock_movement_page('{"search": "bolt", "sort": "amount"}', 0, 101);
create or replace function public.stock_movement_page(p_query jsonb default '{}',
    p_offset integer default 0, p_limit integer default 100)
returns table (id bigint)
language plpgsql
stable
security invoker
set search_path = public
as $$
declare
    q jsonb := coalesce(p_query, '{}');
    way text := case when coalesce((q->>'ascending')::boolean, true) then ' asc' else ' desc' end;
    kinds text[] := array(select jsonb_array_elements_text(coalesce(q->'kind_order', '[]')));
    key text;
begin
    if q->>'kind' is not null and q->>'kind' not in ('purchase', 'sale', 'rent', 'rental_return',
            'opening', 'adjustment', 'return_in', 'return_out') then
        raise exception 'unknown stock movement kind: "%"', q->>'kind' using errcode = '22023';
    end if;
    key := case coalesce(q->>'sort', '')
        when 'productName' then 'm.product collate "C"'
        when 'quantity' then 'm.quantity'
        when 'rate' then 'm.rate'
        when 'amount' then 'm.amount'
        when 'transactionType' then 'coalesce(array_position($3, m.kind), 99)'
        when 'referenceNumber' then 'coalesce(m.reference, '''') collate "C"'
        else 'm.moment' end;
    return query execute 'with s as ('
        || 'select s.id, coalesce(s.product_name, '''') as product, '
        || 'coalesce(s.total_units_quantity, 0)::double precision as quantity, '
        || 'coalesce(s.rate, 0)::double precision as rate, '
        || 'coalesce(s.total_units_value, abs(coalesce(s.total_units_quantity, 0)) '
        || '* coalesce(s.rate, 0))::double precision as amount, '
        || 'case lower(trim(coalesce(s.transaction_type, ''adjustment''))) '
        || 'when ''purchase'' then ''purchase'' when ''buy'' then ''purchase'' '
        || 'when ''sale'' then ''sale'' when ''sell'' then ''sale'' '
        || 'when ''rent'' then ''rent'' when ''rental'' then ''rent'' '
        || 'when ''rental_return'' then ''rental_return'' '
        || 'when ''returnrental'' then ''rental_return'' '
        || 'when ''opening'' then ''opening'' when ''opening_stock'' then ''opening'' '
        || 'when ''return_in'' then ''return_in'' when ''returnin'' then ''return_in'' '
        || 'when ''return_out'' then ''return_out'' when ''returnout'' then ''return_out'' '
        || 'else ''adjustment'' end as stored, '
        || 'coalesce(public.trade_list_moment(coalesce(s.transaction_date, '
        || 's.created_at::text)), now()) as moment, s.transaction_id as reference, '
        || 'row_number() over (order by s.transaction_date collate "C" desc nulls last, s.id) '
        || 'as place from public.stock_transactions s where s.user_id = auth.uid()), '
        || 'm as (select s.*, case when s.stored in (''rent'', ''rental_return'') then '
        || 'case when s.quantity < 0 then ''rent'' when s.quantity > 0 then ''rental_return'' '
        || 'else s.stored end else s.stored end as kind from s) '
        || 'select m.id from m where ($1 = '''' or position($1 in lower(m.product)) > 0 '
        || 'or position($1 in lower(coalesce(m.reference, ''''))) > 0) '
        || 'and ($2 is null or m.kind = $2) '
        || 'order by ' || key || way || ', m.place offset $4 limit $5'
        using lower(coalesce(q->>'search', '')), q->>'kind', kinds,
            greatest(coalesce(p_offset, 0), 0), greatest(coalesce(p_limit, 100), 0);
end;
$$;
revoke all on function public.stock_movement_page(jsonb, integer, integer) from public;
grant execute on function public.stock_movement_page(jsonb, integer, integer) to authenticated;

-- Vouchers per day ("yyyy-MM-dd") and type of the dated vouchers of a period: how many, and
-- their debit total (a voucher's amount).
--   select * from public.voucher_day_totals('2024-09-09', '2024-09-15');
create or replace function public.voucher_day_totals(p_from date default null,
    p_to date default null)
returns table (day text, voucher_type text, vouchers bigint, amount numeric)
language sql
stable
security invoker
set search_path = public
as $$
    select s.day, s.voucher_type, s.vouchers, s.amount
    from (
        select left(t.transaction_date, 10) as day, t.voucher_type, count(*) as vouchers,
            coalesce(sum(t.total_debit), 0) as amount
        from public.transactions t
        where t.user_id = auth.uid()
            and t.transaction_date >= coalesce(to_char(p_from, 'YYYY-MM-DD'), '0')
            and (p_to is null or t.transaction_date < to_char(p_to + 1, 'YYYY-MM-DD'))
        group by 1, 2
    ) s
    order by s.day collate "C", s.voucher_type collate "C";
$$;
revoke all on function public.voucher_day_totals(date, date) from public;
grant execute on function public.voucher_day_totals(date, date) to authenticated;

-- Stock movements by product name and stored type (as written, for the caller to read): their
-- count, signed quantity, the quantities in and out by sign, quantity times rate, the stored
-- value, and the newest date. The stock as it stood at the end of a day: give p_to alone;
-- without bounds every movement counts, undated ones too.
--   select * from public.stock_movement_totals(p_to => '2025-03-31');
drop function if exists public.stock_movement_totals();
create or replace function public.stock_movement_totals(p_from date default null,
    p_to date default null)
returns table (product_name text, transaction_type text, movements bigint, quantity numeric,
    quantity_in numeric, quantity_out numeric, rated_amount numeric, amount numeric,
    newest text)
language sql
stable
security invoker
set search_path = public
as $$
    select s.product_name, s.transaction_type, s.movements, s.quantity, s.quantity_in,
        s.quantity_out, s.rated_amount, s.amount, s.newest
    from (
        select m.product_name, m.transaction_type, count(*) as movements,
            round(coalesce(sum(m.total_units_quantity), 0), 6) as quantity,
            round(coalesce(sum(m.total_units_quantity)
                filter (where m.total_units_quantity > 0), 0), 6) as quantity_in,
            round(coalesce(-sum(m.total_units_quantity)
                filter (where m.total_units_quantity < 0), 0), 6) as quantity_out,
            round(coalesce(sum(abs(coalesce(m.total_units_quantity, 0))
                * coalesce(m.rate, 0)), 0), 6) as rated_amount,
            coalesce(sum(round(coalesce(m.total_units_value,
                abs(coalesce(m.total_units_quantity, 0)) * coalesce(m.rate, 0)), 2)), 0)
                as amount,
            max(m.transaction_date collate "C") as newest
        from public.stock_transactions m
        where m.user_id = auth.uid()
            and (coalesce(p_from, p_to) is null
                or m.transaction_date >= coalesce(to_char(p_from, 'YYYY-MM-DD'), '0'))
            and (p_to is null or m.transaction_date < to_char(p_to + 1, 'YYYY-MM-DD'))
        group by 1, 2
    ) s
    order by s.product_name collate "C" nulls first, s.transaction_type collate "C" nulls first;
$$;
revoke all on function public.stock_movement_totals(date, date) from public;
grant execute on function public.stock_movement_totals(date, date) to authenticated;

-- The cost of the goods sold, by product name: each sale (stored type sale or sell, in any case)
-- at the average cost of the product's stock-in movements (purchase, opening, return in) dated
-- at or before it, times the quantity sold, summed and rounded to the paisa; with the number of
-- sales and their stored value. Sales of a product without a name, or before anything came in
-- at a cost, cost nothing.
--   select * from public.stock_sale_costs();
create or replace function public.stock_sale_costs()
returns table (product_name text, sales bigint, sales_amount numeric, cogs numeric)
language sql
stable
security invoker
set search_path = public
as $$
    select c.product_name, count(*), coalesce(sum(c.amount), 0),
        round(coalesce(sum(case when coalesce(c.product_name, '') <> '' and c.in_q > 0
            then c.in_a / c.in_q * abs(c.q) else 0 end), 0), 2)
    from (
        select k.product_name, k.q, k.amount, k.is_sale,
            sum(case when k.is_in then k.q else 0 end) over w as in_q,
            sum(case when k.is_in then k.amount else 0 end) over w as in_a
        from (
            select m.product_name, m.transaction_date,
                coalesce(m.total_units_quantity, 0) as q,
                round(coalesce(m.total_units_value,
                    abs(coalesce(m.total_units_quantity, 0)) * coalesce(m.rate, 0)), 2) as amount,
                lower(m.transaction_type) in ('purchase', 'buy', 'opening', 'opening_stock',
                    'return_in', 'returnin') as is_in,
                lower(m.transaction_type) in ('sale', 'sell') as is_sale
            from public.stock_transactions m
            where m.user_id = auth.uid()
        ) k
        where k.is_in or k.is_sale
        window w as (partition by k.product_name
            order by k.transaction_date collate "C" nulls first)
    ) c
    where c.is_sale
    group by c.product_name
    order by c.product_name collate "C" nulls first;
$$;
revoke all on function public.stock_sale_costs() from public;
grant execute on function public.stock_sale_costs() to authenticated;

-- Stock movements per month ("yyyy-MM"), product name and stored type of the dated movements of
-- a period: their count, signed quantity and stored value, as stock_movement_totals gives them,
-- so stock at cost can be valued at every month's end from one read.
--   select * from public.stock_monthly_totals('2025-04-01', '2026-03-31');
create or replace function public.stock_monthly_totals(p_from date default null,
    p_to date default null)
returns table (month text, product_name text, transaction_type text, movements bigint,
    quantity numeric, amount numeric)
language sql
stable
security invoker
set search_path = public
as $$
    select s.month, s.product_name, s.transaction_type, s.movements, s.quantity, s.amount
    from (
        select left(m.transaction_date, 7) as month, m.product_name, m.transaction_type,
            count(*) as movements,
            round(coalesce(sum(m.total_units_quantity), 0), 6) as quantity,
            coalesce(sum(round(coalesce(m.total_units_value,
                abs(coalesce(m.total_units_quantity, 0)) * coalesce(m.rate, 0)), 2)), 0)
                as amount
        from public.stock_transactions m
        where m.user_id = auth.uid()
            and m.transaction_date >= coalesce(to_char(p_from, 'YYYY-MM-DD'), '0')
            and (p_to is null or m.transaction_date < to_char(p_to + 1, 'YYYY-MM-DD'))
        group by 1, 2, 3
    ) s
    order by s.month collate "C", s.product_name collate "C" nulls first,
        s.transaction_type collate "C" nulls first;
$$;
revoke all on function public.stock_monthly_totals(date, date) from public;
grant execute on function public.stock_monthly_totals(date, date) to authenticated;

-- The count of the caller's loans and the sums of their amounts and monthly instalments.
create or replace function public.loan_totals()
returns table (loans bigint, loan_amount numeric, emi numeric)
language sql
stable
security invoker
set search_path = public
as $$
    select count(*), coalesce(sum(l.loan_amount), 0), coalesce(sum(l.emi), 0)
    from public.loans l
    where l.user_id = auth.uid();
$$;
revoke all on function public.loan_totals() from public;
grant execute on function public.loan_totals() to authenticated;

-- What each of the caller's accounts (of p_account_ids, a JSON array of ids; all without it) has
-- spent against its budget: the sales naming it and the voucher lines naming it, each moving its
-- debit when above 0, else its credit. Payments, sales and journals add to spent and receipts
-- take from it; debits are every movement but receipts, which are the credits. Accounts without
-- a movement are left out.
--   select * from public.account_budget_spending('[12, 15]');
create or replace function public.account_budget_spending(p_account_ids jsonb default null)
returns table (account_id bigint, spent numeric, debits numeric, credits numeric,
    movements bigint)
language sql
stable
security invoker
set search_path = public
as $$
    with wanted as (
        select a.id, a.account_name
        from public.accounts a
        where a.user_id = auth.uid()
            and (p_account_ids is null
                or a.id in (select (jsonb_array_elements_text(p_account_ids))::bigint))
    ), moved as (
        select w.id, 'sale' as kind, coalesce(s.total_amount, 0) as amount
        from wanted w
        join public.sales s on s.user_id = auth.uid() and s.account = w.account_name
        union all
        select w.id, coalesce(lower(t.voucher_type), 'unknown'),
            case when coalesce(e.debit_amount, 0) > 0 then e.debit_amount
                else coalesce(e.credit_amount, 0) end
        from wanted w
        join public.transaction_entries e on e.user_id = auth.uid() and e.account = w.account_name
        join public.transactions t on t.id = e.transaction_id and t.user_id = auth.uid()
    )
    select m.id,
        coalesce(sum(case when m.kind in ('payment', 'sale', 'journal') then m.amount
            when m.kind = 'receipt' then -m.amount else 0 end), 0),
        coalesce(sum(m.amount) filter (where m.kind <> 'receipt'), 0),
        coalesce(sum(m.amount) filter (where m.kind = 'receipt'), 0),
        count(*)
    from moved m
    group by m.id
    order by m.id;
$$;
revoke all on function public.account_budget_spending(jsonb) from public;
grant execute on function public.account_budget_spending(jsonb) to authenticated;

-- How many of the caller's cheques each of their cheque books holds.
create or replace function public.cheque_book_usage()
returns table (cheque_book_id bigint, used bigint)
language sql
stable
security invoker
set search_path = public
as $$
    select c.cheque_book_id, count(*)
    from public.cheques c
    where c.user_id = auth.uid() and c.cheque_book_id is not null
    group by c.cheque_book_id;
$$;
revoke all on function public.cheque_book_usage() from public;
grant execute on function public.cheque_book_usage() to authenticated;

-- The GST each voucher of a period posted to the caller's "Duties & Taxes" accounts: credit less
-- debit per tax (the account's gst_nature, else the tax its name holds; other tax accounts count
-- in the total only), how many of its lines went to Output and to Input accounts (gst_type, else
-- the name), and the party, taxable value and invoice value of the bill the voucher belongs to.
-- The taxable value is the bill's final_price (its items with its charges and discounts), else,
-- for a bill stored without one, the items' amount its GST was worked out on.
-- Lines match an account by id, else by name trimmed and lower-cased; lines of 0 are left out.
-- Newest first.
--   select * from public.gst_voucher_totals('2024-04-01', '2024-04-30');
-- Earlier releases gave no invoice value; a function's columns change only by a new function.
drop function if exists public.gst_voucher_totals(date, date);
create or replace function public.gst_voucher_totals(p_from date default null,
    p_to date default null)
returns table (transaction_id bigint, voucher_no text, voucher_type text, transaction_date text,
    last_entry timestamp, party text, taxable_value numeric, invoice_value numeric,
    output_lines bigint, input_lines bigint, cgst numeric, sgst numeric, igst numeric,
    total numeric)
language sql
stable
security invoker
set search_path = public
as $$
    with tax_accounts as (
        select a.id, lower(btrim(a.account_name)) as name_key,
            case when upper(coalesce(a.gst_nature, '')) in ('CGST', 'SGST', 'IGST', 'CESS')
                    then upper(a.gst_nature)
                when upper(a.account_name) like '%CGST%' then 'CGST'
                when upper(a.account_name) like '%SGST%' then 'SGST'
                when upper(a.account_name) like '%IGST%' then 'IGST'
                else '' end as nature,
            case when a.gst_type is not null then a.gst_type = 'Output'
                else lower(a.account_name) like '%output%' end as is_output
        from public.accounts a
        where a.user_id = auth.uid() and a.group_account = 'Duties & Taxes'
    ), lines as (
        select e.transaction_id, e.created_at, ta.nature, ta.is_output,
            coalesce(e.credit_amount, 0) - coalesce(e.debit_amount, 0) as amount
        from public.transaction_entries e
        join tax_accounts ta on ta.id = e.account_id
            or (e.account_id is null and ta.name_key = lower(btrim(e.account)))
        where e.user_id = auth.uid()
            and (coalesce(e.debit_amount, 0) > 0 or coalesce(e.credit_amount, 0) > 0)
    )
    select t.id, t.voucher_no, t.voucher_type, t.transaction_date, max(l.created_at),
        coalesce(min(s.account), min(p.party)),
        coalesce(min(s.final_price), min(s.total_item_amount), min(p.final_price),
            min(p.total_item_amount)),
        coalesce(min(s.total_amount), min(p.total_amount)),
        count(*) filter (where l.is_output), count(*) filter (where not l.is_output),
        coalesce(sum(l.amount) filter (where l.nature = 'CGST'), 0),
        coalesce(sum(l.amount) filter (where l.nature = 'SGST'), 0),
        coalesce(sum(l.amount) filter (where l.nature = 'IGST'), 0),
        coalesce(sum(l.amount), 0)
    from lines l
    join public.transactions t on t.id = l.transaction_id and t.user_id = auth.uid()
    left join public.sales s on s.id = t.sale_id and s.user_id = auth.uid()
    left join public.purchases p on p.id = t.purchase_id and p.user_id = auth.uid()
    where (coalesce(p_from, p_to) is null
            or t.transaction_date >= coalesce(to_char(p_from, 'YYYY-MM-DD'), '0'))
        and (p_to is null or t.transaction_date < to_char(p_to + 1, 'YYYY-MM-DD'))
    group by t.id
    order by max(l.created_at) desc, t.id desc;
$$;
revoke all on function public.gst_voucher_totals(date, date) from public;
grant execute on function public.gst_voucher_totals(date, date) to authenticated;

-- GST analytics: the output GST (sales) and input GST (purchases) by kind and month ("yyyy-MM",
-- empty for an undated voucher) of the vouchers of a period. An undated voucher always counts,
-- one whose date does not read as a day never. A voucher's GST is its tax columns when any is
-- set, else its bill sundries, each by its account's GST nature, else by the tax its label names
-- (IGST, CGST, SGST, in that order). With p_product only that product's share counts: the
-- voucher's GST spread over its item lines by amount, rounded to paise on the running sum in
-- line order, so the shares of a voucher's lines add up to its GST.
--   select * from public.gst_analytics_totals('2024-04-01', '2025-03-31', 'Tea Leaves');
create or replace function public.gst_analytics_totals(p_from date default null,
    p_to date default null, p_product text default null)
returns table (kind text, month text, cgst numeric, sgst numeric, igst numeric)
language sql
stable
security invoker
set search_path = public
as $$
    with natures as (
        select a.id, upper(a.gst_nature) as nature
        from public.accounts a
        where a.user_id = auth.uid() and coalesce(a.gst_nature, '') <> ''
    ), vouchers as (
        select 'sales'::text as kind, b.id, b.voucher_date, b.cgst_amount, b.sgst_amount,
            b.igst_amount
        from public.sales b where b.user_id = auth.uid()
        union all
        select 'purchases', b.id, b.voucher_date, b.cgst_amount, b.sgst_amount, b.igst_amount
        from public.purchases b where b.user_id = auth.uid()
    ), kept as (
        select v.* from vouchers v
        where v.voucher_date is null
            or (v.voucher_date ~ '^\d{4}-\d{2}-\d{2}([T ]|$)'
                and (p_from is null or v.voucher_date >= to_char(p_from, 'YYYY-MM-DD'))
                and (p_to is null or v.voucher_date < to_char(p_to + 1, 'YYYY-MM-DD')))
    ), sundries as (
        select x.kind, x.bill_id,
            case when x.nature <> '' then x.nature
                when x.label like '%IGST%' then 'IGST'
                when x.label like '%CGST%' then 'CGST'
                when x.label like '%SGST%' then 'SGST'
                else '' end as nature,
            round(coalesce(x.amount, 0) * 100) as paise
        from (
            select 'sales'::text as kind, s.sale_id as bill_id, coalesce(n.nature, '') as nature,
                upper(coalesce(s.label, '')) as label, s.amount
            from public.sale_bill_sundry s
            left join natures n on n.id = s.account_id
            where s.user_id = auth.uid()
            union all
            select 'purchases', s.purchase_id, '', upper(coalesce(s.label, '')), s.amount
            from public.purchase_bill_sundry s where s.user_id = auth.uid()
        ) x
    ), sundry_taxes as (
        select kind, bill_id,
            coalesce(sum(paise) filter (where nature = 'CGST'), 0) as cgst,
            coalesce(sum(paise) filter (where nature = 'SGST'), 0) as sgst,
            coalesce(sum(paise) filter (where nature = 'IGST'), 0) as igst
        from sundries group by 1, 2
    ), taxes as (
        select k.kind, k.id, coalesce(substr(k.voucher_date, 1, 7), '') as month,
            case when c.columns then round(coalesce(k.cgst_amount, 0) * 100)
                else coalesce(st.cgst, 0) end as cgst,
            case when c.columns then round(coalesce(k.sgst_amount, 0) * 100)
                else coalesce(st.sgst, 0) end as sgst,
            case when c.columns then round(coalesce(k.igst_amount, 0) * 100)
                else coalesce(st.igst, 0) end as igst
        from kept k
        cross join lateral (select k.cgst_amount is not null or k.sgst_amount is not null
            or k.igst_amount is not null as columns) c
        left join sundry_taxes st on st.kind = k.kind and st.bill_id = k.id
    ), lines as (
        select 'sales'::text as kind, i.sale_id as bill_id, i.id as line_id,
            coalesce(i.product_name, i.item, '') as product,
            greatest(round(coalesce(i.amount, 0) * 100), 0) as weight
        from public.sale_items i where i.user_id = auth.uid() and p_product is not null
        union all
        select 'purchases', i.purchase_id, i.id, coalesce(i.product_name, i.item, ''),
            greatest(round(coalesce(i.amount, 0) * 100), 0)
        from public.purchase_items i where i.user_id = auth.uid() and p_product is not null
    ), placed as (
        select l.kind, l.bill_id, l.product, l.weight,
            sum(l.weight) over (partition by l.kind, l.bill_id order by l.line_id) as upto,
            sum(l.weight) over (partition by l.kind, l.bill_id) as total
        from lines l
    ), shares as (
        select t.kind, t.month,
            round(t.cgst * p.upto / p.total) - round(t.cgst * (p.upto - p.weight) / p.total)
                as cgst,
            round(t.sgst * p.upto / p.total) - round(t.sgst * (p.upto - p.weight) / p.total)
                as sgst,
            round(t.igst * p.upto / p.total) - round(t.igst * (p.upto - p.weight) / p.total)
                as igst
        from taxes t
        join placed p on p.kind = t.kind and p.bill_id = t.id
        where p.product = p_product and p.total > 0
        union all
        select t.kind, t.month, t.cgst, t.sgst, t.igst from taxes t where p_product is null
    )
    select s.kind, s.month, (sum(s.cgst) / 100)::numeric(15,2),
        (sum(s.sgst) / 100)::numeric(15,2), (sum(s.igst) / 100)::numeric(15,2)
    from shares s
    group by s.kind, s.month
    order by s.kind collate "C", s.month collate "C";
$$;
revoke all on function public.gst_analytics_totals(date, date, text) from public;
grant execute on function public.gst_analytics_totals(date, date, text) to authenticated;

-- ---------------------------------------------------------------------------------------------
-- Organization search

-- Projects made before searchability became opt-in: new rows start out not searchable.
alter table public.global_settings alter column is_searchable set default false;

-- The organizations other accounts can find to link with: those whose owning account switched
-- its search setting on, other than the caller's own, with the public columns of the profile
-- only. current_user_id is accepted for the callers that send it and must be the session's user.
--   select * from public.get_searchable_organizations(auth.uid());
-- The result once carried the owning account's id; a new result shape needs the old one gone.
drop function if exists public.get_searchable_organizations(uuid);
create or replace function public.get_searchable_organizations(current_user_id uuid default null)
returns table (
    kbz_id text,
    company_name text,
    city text,
    state text,
    industry_type text,
    gst_number text
)
language plpgsql
stable
security definer
set search_path = public
as $$
begin
    if auth.uid() is null or (current_user_id is not null and current_user_id <> auth.uid()) then
        raise exception 'permission denied for function get_searchable_organizations'
            using errcode = '42501';
    end if;
    return query
        select o.kbz_id, o.company_name, o.city, o.state, o.industry_type, o.gst_number
        from public.organizations_metadata o
        where o.user_id <> auth.uid()
            and exists (select 1 from public.global_settings g
                        where g.user_id = o.user_id and g.is_searchable)
        order by o.company_name collate "C", o.kbz_id collate "C";
end;
$$;
revoke all on function public.get_searchable_organizations(uuid) from public;
grant execute on function public.get_searchable_organizations(uuid) to authenticated;

-- The members the community chat lists beside the caller's own organizations: the account id and
-- company name of the same opted-in organizations, so a personal message can be addressed.
create or replace function public.get_community_members(current_user_id uuid default null)
returns table (
    user_id uuid,
    company_name text
)
language plpgsql
stable
security definer
set search_path = public
as $$
begin
    if auth.uid() is null or (current_user_id is not null and current_user_id <> auth.uid()) then
        raise exception 'permission denied for function get_community_members'
            using errcode = '42501';
    end if;
    return query
        select o.user_id, o.company_name
        from public.organizations_metadata o
        where o.user_id <> auth.uid()
            and exists (select 1 from public.global_settings g
                        where g.user_id = o.user_id and g.is_searchable)
        order by o.company_name collate "C", o.kbz_id collate "C";
end;
$$;
revoke all on function public.get_community_members(uuid) from public;
grant execute on function public.get_community_members(uuid) to authenticated;
-- Keys no client can choose, and writes that end whole

-- Projects made before identities were generated always take no client value from now on, so no
-- account can take the ids every other account's rows will need.
do $$
declare c record;
begin
    for c in select table_name, column_name from information_schema.columns
        where table_schema = 'public' and is_identity = 'YES' and identity_generation = 'BY DEFAULT'
    loop
        execute format('alter table public.%I alter column %I set generated always',
            c.table_name, c.column_name);
    end loop;
end $$;
grant usage, select on all sequences in schema public to authenticated;

-- Writes deleted rows back with the ids they had, for undoing a save that did not finish. Only
-- ids the table already handed out are taken, so no future id can be claimed; a row that is
-- there already is left as it is. Row security applies as to any insert.
create or replace function public.restore_rows(p_table text, p_rows jsonb)
returns integer
language plpgsql
volatile
security invoker
set search_path = public
as $$
declare
    sequence_name text;
    restored integer;
begin
    if to_regclass(format('public.%I', p_table)) is null then
        raise exception 'relation "public.%" does not exist', p_table using errcode = '42P01';
    end if;
    sequence_name := pg_get_serial_sequence(format('public.%I', p_table), 'id');
    if sequence_name is null then
        execute format('insert into public.%1$I '
            'select * from jsonb_populate_recordset(null::public.%1$I, $1) '
            'on conflict do nothing', p_table) using p_rows;
    else
        execute format('insert into public.%1$I overriding system value '
            'select * from jsonb_populate_recordset(null::public.%1$I, $1) r '
            'where r.id <= (select last_value from %2$s) on conflict do nothing',
            p_table, sequence_name) using p_rows;
    end if;
    get diagnostics restored = row_count;
    return restored;
end;
$$;
revoke all on function public.restore_rows(text, jsonb) from public;
grant execute on function public.restore_rows(text, jsonb) to authenticated;

-- Balance moves [{account_id, amount}] summed per account.
create or replace function public.summed_moves(p_moves jsonb)
returns table (id bigint, amount numeric)
language sql
immutable
as $$
    select (m ->> 'account_id')::bigint, sum((m ->> 'amount')::numeric)
    from jsonb_array_elements(coalesce(p_moves, '[]'::jsonb)) m group by 1
$$;

-- An account name with the six named entities decoded, as a line's name is compared with the
-- names stored.
create or replace function public.account_name_decoded(p_name text)
returns text
language sql
immutable
as $$
    select replace(replace(replace(replace(replace(replace(
        coalesce(p_name, ''), '&amp;', '&'), '&lt;', '<'), '&gt;', '>'), '&quot;', '"'),
        '&#39;', ''''), '&nbsp;', ' ')
$$;

-- An account name as every match by name compares it: the six named entities decoded, lower
-- case, each run of white space one blank, none at either end.
create or replace function public.account_name_key(p_name text)
returns text
language sql
immutable
as $$
    select btrim(regexp_replace(lower(public.account_name_decoded(p_name)),
        '[[:space:]\u0085\u00a0\u1680\u2000-\u200a\u2028\u2029\u202f\u205f\u3000]+', ' ', 'g'))
$$;

-- The caller's account a voucher line names, by the one rule every posting follows: its own
-- account_id, else the account bearing its name (entities decoded), else the lowest id of those
-- whose account_name_key is the name's. Null when there is none.
--   select public.line_account(null, ' CASH ');
create or replace function public.line_account(p_account_id bigint, p_account text)
returns bigint
language sql
stable
security invoker
set search_path = public
as $$
    select case
        when p_account_id is not null then
            (select a.id from public.accounts a
             where a.id = p_account_id and a.user_id = auth.uid())
        when public.account_name_key(p_account) = '' then null
        else coalesce(
            (select a.id from public.accounts a
             where a.user_id = auth.uid()
                 and a.account_name = public.account_name_decoded(p_account)),
            (select min(a.id) from public.accounts a
             where a.user_id = auth.uid()
                 and public.account_name_key(a.account_name) = public.account_name_key(p_account)))
    end
$$;
revoke all on function public.line_account(bigint, text) from public;
grant execute on function public.line_account(bigint, text) to authenticated;

-- The caller's accounts a line naming one of p_names (a JSON array of texts) can mean: those
-- bearing one of the names as given and those whose account_name_key is one of theirs. A posting
-- whose line names an account in another form reads these instead of every account.
--   select * from public.accounts_named('["CASH", "R K &amp; Sons"]');
create or replace function public.accounts_named(p_names jsonb)
returns table (account_id bigint, account_name text, balance numeric)
language sql
stable
security invoker
set search_path = public
as $$
    select a.id, a.account_name, a.balance
    from public.accounts a
    where a.user_id = auth.uid()
        and (a.account_name in (select jsonb_array_elements_text(p_names))
            or public.account_name_key(a.account_name) in
                (select public.account_name_key(n) from jsonb_array_elements_text(p_names) n))
    order by a.id;
$$;
revoke all on function public.accounts_named(jsonb) from public;
grant execute on function public.accounts_named(jsonb) to authenticated;

-- The accounts a voucher's lines name, in one call, by id: each of p_names (entities decoded)
-- as stored, or, when one of them is missing, every account either form of the names can mean
-- (accounts_named over p_names and p_given, the lines' own text); then the accounts of p_ids
-- not found so far.
create or replace function public.accounts_for_lines(p_names jsonb, p_given jsonb, p_ids jsonb)
returns table (id bigint, account_name text, balance numeric)
language sql
stable
security invoker
set search_path = public
as $$
    with exact as (
        select a.id, a.account_name, a.balance
        from public.accounts a
        where a.user_id = auth.uid()
            and a.account_name in (select jsonb_array_elements_text(p_names))
    ), complete as (
        select not exists (
            select 1 from jsonb_array_elements_text(p_names) n(name)
            where n.name not in (select e.account_name from exact e)) as yes
    ), named as (
        select e.id, e.account_name, e.balance from exact e where (select yes from complete)
        union all
        select n.account_id, n.account_name, n.balance
        from public.accounts_named(p_names || p_given) n
        where not (select yes from complete)
    )
    select * from named
    union all
    select a.id, a.account_name, a.balance
    from public.accounts a
    where a.user_id = auth.uid()
        and a.id in (select (jsonb_array_elements_text(p_ids))::bigint)
        and a.id not in (select named.id from named)
    order by 1;
$$;
revoke all on function public.accounts_for_lines(jsonb, jsonb, jsonb) from public;
grant execute on function public.accounts_for_lines(jsonb, jsonb, jsonb) to authenticated;

-- The caller's running numbers of one voucher type, in one call: the greatest stored sequence
-- and the numbers of the type's vouchers stored without one (written by other programs), which
-- the caller reads itself.
create or replace function public.voucher_numbers(p_voucher_type text)
returns jsonb
language sql
stable
security invoker
set search_path = public
as $$
    select jsonb_build_object(
        'greatest', (select max(t.voucher_seq) from public.transactions t
            where t.user_id = auth.uid() and t.voucher_type = p_voucher_type
              and t.voucher_seq >= 0),
        'strays', coalesce((select jsonb_agg(t.voucher_no order by t.id)
            from public.transactions t
            where t.user_id = auth.uid() and t.voucher_type = p_voucher_type
              and t.voucher_seq is null), '[]'::jsonb));
$$;
revoke all on function public.voucher_numbers(text) from public;
grant execute on function public.voucher_numbers(text) to authenticated;

-- Whether a voucher's stored balances were moved with it by post_voucher, so that taking it back
-- takes back those moves and no others.
alter table public.transactions add column if not exists balances_moved boolean not null
    default false;

-- One voucher in one step: the header, its lines and, when asked, the moves of the accounts'
-- stored balances ([{account_id, amount}], debit minus credit). Only double entry is stored: a
-- voucher of fewer than two lines, whose debits and credits differ or whose header totals differ
-- from its lines is refused, and so is a line that names no account of the caller's
-- (line_account). Moves, when given, must be the lines' own: each the net of the lines on its
-- account, and one for every account whose lines do not net to nothing; a balance one would take
-- past what its column holds is refused. The lines' accounts are held until the voucher is
-- stored, so none is deleted under it. Answers the header and each account's balance before and
-- after.
create or replace function public.post_voucher(p_voucher jsonb, p_entries jsonb, p_moves jsonb)
returns jsonb
language plpgsql
volatile
security invoker
set search_path = public
as $$
declare
    header public.transactions%rowtype;
    debits numeric;
    credits numeric;
    moving boolean := jsonb_typeof(p_moves) = 'array' and jsonb_array_length(p_moves) > 0;
    lines jsonb;
    missing jsonb;
    too_large text;
    moved jsonb;
begin
    if jsonb_typeof(p_entries) is distinct from 'array' or jsonb_array_length(p_entries) = 0 then
        raise exception 'A voucher needs at least one line' using errcode = '23514';
    end if;
    -- Each amount counts as the paise it is stored as.
    select coalesce(sum(round((e ->> 'debit_amount')::numeric, 2)), 0),
           coalesce(sum(round((e ->> 'credit_amount')::numeric, 2)), 0)
        into debits, credits from jsonb_array_elements(p_entries) e;
    if debits <> credits then
        raise exception 'Debit and credit totals differ' using errcode = '23514';
    end if;
    if debits <> round(coalesce((p_voucher ->> 'total_debit')::numeric, 0), 2)
        or credits <> round(coalesce((p_voucher ->> 'total_credit')::numeric, 0), 2) then
        raise exception 'The voucher totals differ from its lines' using errcode = '23514';
    end if;
    if jsonb_array_length(p_entries) < 2 then
        raise exception 'A voucher needs at least two lines' using errcode = '23514';
    end if;
    -- Each line with its net and the account it names, held; in line order.
    with given as (
        select x.n, e.account, e.account_id,
            round(coalesce(e.debit_amount, 0), 2) - round(coalesce(e.credit_amount, 0), 2) as net,
            public.line_account(e.account_id, e.account) as id
        from jsonb_array_elements(p_entries) with ordinality x(line, n),
            jsonb_populate_record(null::public.transaction_entries, x.line) e
    ), held as (
        select a.id from public.accounts a
        where a.user_id = auth.uid() and a.id in (select g.id from given g)
        for key share
    )
    select jsonb_agg(jsonb_build_object('account', g.account, 'account_id', g.account_id,
            'id', h.id, 'net', g.net) order by g.n)
        into lines
    from given g left join held h on h.id = g.id;
    select x.l into missing from jsonb_array_elements(lines) with ordinality x(l, n)
        where x.l ->> 'id' is null order by x.n limit 1;
    if missing is not null then
        raise exception '%', case
            when coalesce(btrim(missing ->> 'account'), '') = ''
                and missing ->> 'account_id' is null then 'A line of the voucher names no account'
            else format('Account "%s" does not exist in the books',
                coalesce(nullif(btrim(missing ->> 'account'), ''), missing ->> 'account_id'))
            end
            using errcode = '23503';
    end if;
    if moving and exists (
        select 1
        from (select (l ->> 'id')::bigint as id, sum((l ->> 'net')::numeric) as net
              from jsonb_array_elements(lines) l group by 1) d
        full join (select m.id, m.amount, true as given from public.summed_moves(p_moves) m) m
            on m.id = d.id
        where case when m.given is null then d.net <> 0
                   when d.id is null then true
                   else m.amount is null or round(m.amount, 2) <> d.net end) then
        raise exception 'A balance move is not the net of the voucher''s lines on its account'
            using errcode = '23514';
    end if;
    if moving then
        select a.account_name into too_large
        from public.summed_moves(p_moves) m
        join public.accounts a on a.id = m.id and a.user_id = auth.uid()
        where abs(round(coalesce(a.balance, 0) + m.amount, 2)) >= 10000000000000
        order by a.id limit 1;
        if too_large is not null then
            raise exception 'The balance of "%" would be too large to be stored', too_large
                using errcode = '23514';
        end if;
    end if;
    insert into public.transactions (user_id, voucher_no, voucher_seq, transaction_date,
        voucher_type, total_debit, total_credit, long_narration, rental_id, loan_id, asset_id,
        cheque_id, sale_id, purchase_id, created_at, balances_moved)
    select coalesce(v.user_id, auth.uid()), v.voucher_no, v.voucher_seq, v.transaction_date,
        coalesce(v.voucher_type, 'JOURNAL'), v.total_debit, v.total_credit,
        coalesce(v.long_narration, ''), v.rental_id, v.loan_id, v.asset_id,
        v.cheque_id, v.sale_id, v.purchase_id, coalesce(v.created_at, now()), moving
    from jsonb_populate_record(null::public.transactions, p_voucher) v
    returning * into header;
    insert into public.transaction_entries (user_id, transaction_id, account, account_id,
        debit_amount, credit_amount, short_narration, entry_order, created_at)
    select header.user_id, header.id, e.account, e.account_id, coalesce(e.debit_amount, 0),
        coalesce(e.credit_amount, 0), coalesce(e.short_narration, ''), coalesce(e.entry_order, 0),
        coalesce(e.created_at, now())
    from jsonb_populate_recordset(null::public.transaction_entries, p_entries) e;
    with moves as (
        select * from public.summed_moves(p_moves) where moving
    ), changed as (
        update public.accounts a set balance = coalesce(a.balance, 0) + moves.amount
        from moves where a.id = moves.id and a.user_id = header.user_id
        returning a.id, a.balance - moves.amount as old_balance, a.balance
    )
    select coalesce(jsonb_agg(to_jsonb(changed)), '[]'::jsonb) into moved from changed;
    return jsonb_build_object('transaction', to_jsonb(header), 'moves', moved);
end;
$$;
revoke all on function public.post_voucher(jsonb, jsonb, jsonb) from public;
grant execute on function public.post_voucher(jsonb, jsonb, jsonb) to authenticated;

-- Takes back a voucher that post_voucher wrote for a save that did not finish: the one of this
-- number written at this time and, when its balances were moved with it, the moves of its own
-- lines. p_moves, which clients send for the schemas before this one, is not read. Running it
-- again changes nothing.
create or replace function public.unpost_voucher(p_voucher_no text, p_created_at timestamp,
    p_moves jsonb)
returns boolean
language plpgsql
volatile
security invoker
set search_path = public
as $$
declare
    gone public.transactions%rowtype;
begin
    select * into gone from public.transactions t
        where t.user_id = auth.uid() and t.voucher_no = p_voucher_no
          and t.created_at = p_created_at
        for update;
    if not found then
        return false;
    end if;
    if gone.balances_moved then
        with moves as (
            select public.line_account(e.account_id, e.account) as id,
                sum(round(coalesce(e.debit_amount, 0), 2)
                    - round(coalesce(e.credit_amount, 0), 2)) as amount
            from public.transaction_entries e
            where e.transaction_id = gone.id and e.user_id = gone.user_id
            group by 1
        )
        update public.accounts a set balance = coalesce(a.balance, 0) - moves.amount
            from moves where a.id = moves.id and a.user_id = gone.user_id;
    end if;
    delete from public.transactions t where t.id = gone.id;
    return true;
end;
$$;
revoke all on function public.unpost_voucher(text, timestamp, jsonb) from public;
grant execute on function public.unpost_voucher(text, timestamp, jsonb) to authenticated;

-- Whether the caller's books name the account called p_account_name: a voucher line (by the
-- account's id, or without an id by the name's account_name_key), a sale or a purchase (the
-- same by its party), a cheque or a cheque book. The lines of the caller's voucher numbered
-- p_except_voucher_no (the account's own opening voucher) do not count.
--   select public.account_in_use('Rent');
create or replace function public.account_in_use(p_account_name text,
    p_except_voucher_no text default null)
returns boolean
language sql
stable
security invoker
set search_path = public
as $$
    with named as (
        select (select a.id from public.accounts a
                where a.user_id = auth.uid() and a.account_name = p_account_name) as id,
            public.account_name_key(p_account_name) as key
    ), skipped as (
        select t.id from public.transactions t
        where t.user_id = auth.uid() and t.voucher_no = p_except_voucher_no
    )
    select exists (select 1 from public.transaction_entries e, named n
            where e.user_id = auth.uid() and e.account_id = n.id
                and e.transaction_id not in (select s.id from skipped s))
        or exists (select 1 from named n, (select distinct e.account
                from public.transaction_entries e
                where e.user_id = auth.uid() and e.account_id is null
                    and e.transaction_id not in (select s.id from skipped s)) d
            where public.account_name_key(d.account) = n.key)
        or exists (select 1 from public.sales s, named n
            where s.user_id = auth.uid() and (s.account_id = n.id
                or (s.account_id is null and public.account_name_key(s.account) = n.key)))
        or exists (select 1 from public.purchases p, named n
            where p.user_id = auth.uid() and (p.party_account_id = n.id
                or (p.party_account_id is null and public.account_name_key(p.party) = n.key)))
        or exists (select 1 from public.cheques c, named n
            where c.user_id = auth.uid() and c.bank_account_id = n.id)
        or exists (select 1 from public.cheque_books b, named n
            where b.user_id = auth.uid() and b.bank_account_id = n.id);
$$;
revoke all on function public.account_in_use(text, text) from public;
grant execute on function public.account_in_use(text, text) to authenticated;

-- Deletes the caller's account called p_account_name unless account_in_use: the check and the
-- delete are one step, with the account held, so no voucher can come to name it in between
-- (post_voucher holds the accounts it names). False, and nothing deleted, when it is in use.
create or replace function public.delete_account(p_account_name text)
returns boolean
language plpgsql
volatile
security invoker
set search_path = public
as $$
begin
    perform 1 from public.accounts a
        where a.user_id = auth.uid() and a.account_name = p_account_name
        for update;
    if public.account_in_use(p_account_name) then
        return false;
    end if;
    delete from public.accounts a
        where a.user_id = auth.uid() and a.account_name = p_account_name;
    return true;
end;
$$;
revoke all on function public.delete_account(text) from public;
grant execute on function public.delete_account(text) to authenticated;

-- The receiver accepts a pending request addressed to it, and the link is written in the same
-- step; links are written nowhere else. The request must join the two organizations it names.
create or replace function public.accept_connection_request(p_request_id uuid)
returns boolean
language plpgsql
volatile
security definer
set search_path = public
as $$
declare
    request public.connection_requests%rowtype;
begin
    select * into request from public.connection_requests r
        where r.id = p_request_id and r.receiver_user_id = auth.uid() and r.status = 'pending'
        for update;
    if not found then
        raise exception 'No pending request addressed to this account' using errcode = 'P0002';
    end if;
    if not exists (select 1 from public.organizations_metadata o
            where o.kbz_id = request.to_organization_id and o.user_id = auth.uid())
        or not exists (select 1 from public.organizations_metadata o
            where o.kbz_id = request.from_organization_id and o.user_id = request.user_id) then
        raise exception 'The request does not join the organizations it names'
            using errcode = '42501';
    end if;
    update public.connection_requests set status = 'accepted' where id = request.id;
    insert into public.organization_connections (user_id, sender_user_id, organization_a_id,
        organization_b_id, connection_type)
    values (auth.uid(), request.user_id, request.from_organization_id,
        request.to_organization_id, 'redodivu_partner');
    return true;
end;
$$;
revoke all on function public.accept_connection_request(uuid) from public;
grant execute on function public.accept_connection_request(uuid) to authenticated;

-- ---------------------------------------------------------------------------------------------
-- Vouchers an import brought in, by their key in the source file, so a second import of the
-- same file skips them whatever number the books gave them.
create table if not exists public.import_keys (
    id bigint generated always as identity primary key,
    user_id uuid not null default auth.uid(),
    source text not null,
    kind text not null,
    voucher_no text not null,
    voucher_date text not null default '',
    created_at text not null,
    constraint import_keys_user_id_source_key unique (user_id, source, kind, voucher_no, voucher_date)
);

alter table public.import_keys enable row level security;
drop policy if exists "import_keys_owner" on public.import_keys;
create policy "import_keys_owner" on public.import_keys for all to authenticated
    using (user_id = auth.uid()) with check (user_id = auth.uid());
grant select, insert, update, delete on public.import_keys to authenticated;

-- ---------------------------------------------------------------------------------------------
-- Expense and voucher-flow analytics. The filters every procedure here takes: a period of whole
-- days (p_from, p_to, either left out for an open end) and an amount range (p_min, p_max, both
-- ends included, either left out). Text filters left out match everything.

-- The lines posted to expense accounts (whose group holds "expense", in any case), matched by
-- account id, else by name trimmed and lower-cased; a line's amount is its debit less its
-- credit, lines of 0 left out. The voucher type compares without case.
create or replace function public.expense_lines(p_from date default null, p_to date default null,
    p_group text default null, p_account text default null, p_voucher_type text default null,
    p_min numeric default null, p_max numeric default null)
returns table (entry_id bigint, transaction_date text, voucher_no text, voucher_type text,
    narration text, account text, group_account text, amount numeric)
language sql
stable
security invoker
set search_path = public
as $$
    select e.id, t.transaction_date, t.voucher_no, t.voucher_type,
        coalesce(nullif(t.long_narration, ''), e.short_narration), a.account_name,
        a.group_account, coalesce(e.debit_amount, 0) - coalesce(e.credit_amount, 0)
    from public.transaction_entries e
    join public.transactions t on t.id = e.transaction_id and t.user_id = auth.uid()
    join public.accounts a on a.user_id = auth.uid()
        and lower(coalesce(a.group_account, '')) like '%expense%'
        and (a.id = e.account_id
            or (e.account_id is null and lower(btrim(a.account_name)) = lower(btrim(e.account))))
    where e.user_id = auth.uid()
        and coalesce(e.debit_amount, 0) - coalesce(e.credit_amount, 0) <> 0
        and (coalesce(p_from, p_to) is null
            or t.transaction_date >= coalesce(to_char(p_from, 'YYYY-MM-DD'), '0'))
        and (p_to is null or t.transaction_date < to_char(p_to + 1, 'YYYY-MM-DD'))
        and (p_group is null or a.group_account = p_group)
        and (p_account is null or a.account_name = p_account)
        and (p_voucher_type is null or lower(t.voucher_type) = lower(p_voucher_type))
        and (p_min is null or coalesce(e.debit_amount, 0) - coalesce(e.credit_amount, 0) >= p_min)
        and (p_max is null or coalesce(e.debit_amount, 0) - coalesce(e.credit_amount, 0) <= p_max);
$$;
revoke all on function public.expense_lines(date, date, text, text, text, numeric, numeric)
    from public;
grant execute on function public.expense_lines(date, date, text, text, text, numeric, numeric)
    to authenticated;

-- The expense lines of the filters, newest first, a page at a time.
--   select * from public.expense_entries(p_from => '2025-04-01', p_limit => 50);
create or replace function public.expense_entries(p_from date default null,
    p_to date default null, p_group text default null, p_account text default null,
    p_voucher_type text default null, p_min numeric default null, p_max numeric default null,
    p_limit integer default 50, p_offset integer default 0)
returns table (entry_id bigint, transaction_date text, voucher_no text, voucher_type text,
    narration text, account text, group_account text, amount numeric)
language sql
stable
security invoker
set search_path = public
as $$
    select l.*
    from public.expense_lines(p_from, p_to, p_group, p_account, p_voucher_type, p_min, p_max) l
    order by l.transaction_date desc nulls last, l.entry_id desc
    limit greatest(p_limit, 0) offset greatest(p_offset, 0);
$$;
revoke all on function public.expense_entries(date, date, text, text, text, numeric, numeric,
    integer, integer) from public;
grant execute on function public.expense_entries(date, date, text, text, text, numeric, numeric,
    integer, integer) to authenticated;

-- The expense lines of the filters per month ("yyyy-MM", empty for undated vouchers), account,
-- group and voucher type (lower-cased): how many, their sum, and the sum of their scores (100, 90
-- above 10,000, 20 less above 50,000, 5 more for a marketing group, 5 less for a utilities
-- group, at most 100).
create or replace function public.expense_totals(p_from date default null,
    p_to date default null, p_group text default null, p_account text default null,
    p_voucher_type text default null, p_min numeric default null, p_max numeric default null)
returns table (month text, account text, group_account text, voucher_type text, entries bigint,
    amount numeric, score_total numeric)
language sql
stable
security invoker
set search_path = public
as $$
    select coalesce(left(l.transaction_date, 7), ''), l.account, l.group_account,
        lower(l.voucher_type), count(*), sum(l.amount),
        sum(least(100, case when l.amount > 10000 then 90 else 100 end
            - case when l.amount > 50000 then 20 else 0 end
            + case when lower(coalesce(l.group_account, '')) like '%marketing%' then 5 else 0 end
            - case when lower(coalesce(l.group_account, '')) like '%utilities%' then 5 else 0 end))
    from public.expense_lines(p_from, p_to, p_group, p_account, p_voucher_type, p_min, p_max) l
    group by 1, 2, 3, 4
    order by 1, 2, 3, 4;
$$;
revoke all on function public.expense_totals(date, date, text, text, text, numeric, numeric)
    from public;
grant execute on function public.expense_totals(date, date, text, text, text, numeric, numeric)
    to authenticated;

-- Every voucher as one flow row: sales (their party account), purchases (their party), and
-- payment, receipt, journal, rental and loan vouchers (types compared without case; their first
-- line's account by entry order, their debit total). The description is the notes of a sale or
-- purchase, a voucher's narration. The kind and account filters compare exactly; a voucher
-- without an account counts under "Unknown".
drop function if exists public.voucher_flow(date, date, text, text, numeric, numeric);
create or replace function public.voucher_flow(p_from date default null, p_to date default null,
    p_kind text default null, p_account text default null, p_min numeric default null,
    p_max numeric default null)
returns table (kind text, voucher_date text, voucher_no text, account text, amount numeric,
    cgst numeric, sgst numeric, igst numeric, source_id bigint, description text)
language sql
stable
security invoker
set search_path = public
as $$
    select f.kind, f.voucher_date, f.voucher_no, coalesce(f.account, 'Unknown'), f.amount,
        f.cgst, f.sgst, f.igst, f.source_id, f.description
    from (
        select 'Sale'::text as kind, s.voucher_date, s.voucher_number as voucher_no,
            s.account, coalesce(s.total_amount, 0) as amount, coalesce(s.cgst_amount, 0) as cgst,
            coalesce(s.sgst_amount, 0) as sgst, coalesce(s.igst_amount, 0) as igst,
            s.id as source_id, coalesce(s.notes, '') as description
        from public.sales s where s.user_id = auth.uid()
        union all
        select 'Purchase', p.voucher_date, p.voucher_number, p.party,
            coalesce(p.total_amount, 0), 0, 0, 0, p.id, coalesce(p.notes, '')
        from public.purchases p where p.user_id = auth.uid()
        union all
        select case upper(t.voucher_type) when 'PAYMENT' then 'Payment'
                when 'RECEIPT' then 'Receipt' when 'RENTAL' then 'Rental' when 'LOAN' then 'Loan'
                else 'Journal' end,
            t.transaction_date, t.voucher_no,
            (select e.account from public.transaction_entries e
                where e.transaction_id = t.id and e.user_id = auth.uid()
                order by e.entry_order, e.id limit 1),
            coalesce(t.total_debit, 0), 0, 0, 0, t.id, coalesce(t.long_narration, '')
        from public.transactions t
        where t.user_id = auth.uid()
            and upper(t.voucher_type) in ('PAYMENT', 'RECEIPT', 'JOURNAL', 'RENTAL', 'LOAN')
    ) f
    where (coalesce(p_from, p_to) is null
            or f.voucher_date >= coalesce(to_char(p_from, 'YYYY-MM-DD'), '0'))
        and (p_to is null or f.voucher_date < to_char(p_to + 1, 'YYYY-MM-DD'))
        and (p_kind is null or f.kind = p_kind)
        and (p_account is null or coalesce(f.account, 'Unknown') = p_account)
        and (p_min is null or f.amount >= p_min)
        and (p_max is null or f.amount <= p_max);
$$;
revoke all on function public.voucher_flow(date, date, text, text, numeric, numeric) from public;
grant execute on function public.voucher_flow(date, date, text, text, numeric, numeric)
    to authenticated;

-- The flow rows of the filters, newest first, a page at a time.
--   select * from public.voucher_flow_rows(p_from => '2025-03-01', p_limit => 10);
drop function if exists public.voucher_flow_rows(date, date, text, text, numeric, numeric,
    integer, integer);
create or replace function public.voucher_flow_rows(p_from date default null,
    p_to date default null, p_kind text default null, p_account text default null,
    p_min numeric default null, p_max numeric default null, p_limit integer default 50,
    p_offset integer default 0)
returns table (kind text, voucher_date text, voucher_no text, account text, amount numeric,
    description text)
language sql
stable
security invoker
set search_path = public
as $$
    select f.kind, f.voucher_date, f.voucher_no, f.account, f.amount, f.description
    from public.voucher_flow(p_from, p_to, p_kind, p_account, p_min, p_max) f
    order by f.voucher_date desc nulls last, f.kind collate "C", f.source_id desc
    limit greatest(p_limit, 0) offset greatest(p_offset, 0);
$$;
revoke all on function public.voucher_flow_rows(date, date, text, text, numeric, numeric,
    integer, integer) from public;
grant execute on function public.voucher_flow_rows(date, date, text, text, numeric, numeric,
    integer, integer) to authenticated;

-- The flow rows of the filters summed three ways, told apart by `part`: 'kind' (key the kind,
-- with the sales' GST by tax), 'day' (key "yyyy-MM-dd", empty for undated vouchers) and
-- 'account'. p_parts names which of 'day' and 'account' to give besides the kinds; null: both.
--   select * from public.voucher_flow_totals(p_from => '2025-03-01', p_parts => '{day}');
drop function if exists public.voucher_flow_totals(date, date, text, text, numeric, numeric);
create or replace function public.voucher_flow_totals(p_from date default null,
    p_to date default null, p_kind text default null, p_account text default null,
    p_min numeric default null, p_max numeric default null, p_parts text[] default null)
returns table (part text, key text, vouchers bigint, amount numeric, cgst numeric, sgst numeric,
    igst numeric)
language sql
stable
security invoker
set search_path = public
as $$
    with f as (select * from public.voucher_flow(p_from, p_to, p_kind, p_account, p_min, p_max))
    select 'kind'::text, f.kind, count(*), sum(f.amount), sum(f.cgst), sum(f.sgst), sum(f.igst)
    from f group by f.kind
    union all
    select 'day', coalesce(left(f.voucher_date, 10), ''), count(*), sum(f.amount), 0, 0, 0
    from f where p_parts is null or 'day' = any(p_parts) group by 2
    union all
    select 'account', f.account, count(*), sum(f.amount), 0, 0, 0 from f
    where p_parts is null or 'account' = any(p_parts) group by f.account
    order by 1, 2;
$$;
revoke all on function public.voucher_flow_totals(date, date, text, text, numeric, numeric, text[])
    from public;
grant execute on function public.voucher_flow_totals(date, date, text, text, numeric, numeric,
    text[]) to authenticated;

-- The assistant's conversations on an installation without a document store: each session and
-- message names the organization it was held in, and belongs to the signed-in user.
create table if not exists public.chat_sessions (
    id bigint generated always as identity primary key,
    user_id uuid not null default auth.uid(),
    organization_id text not null,
    session_id text not null,
    title text not null,
    is_active boolean not null default true,
    created_at text not null,
    updated_at text not null,
    constraint chat_sessions_user_id_session_id_key unique (user_id, session_id)
);

alter table public.chat_sessions enable row level security;
drop policy if exists "chat_sessions_owner" on public.chat_sessions;
create policy "chat_sessions_owner" on public.chat_sessions for all to authenticated
    using (user_id = auth.uid()) with check (user_id = auth.uid());
grant select, insert, update, delete on public.chat_sessions to authenticated;

create table if not exists public.chat_messages (
    id bigint generated always as identity primary key,
    user_id uuid not null default auth.uid(),
    organization_id text not null,
    session_id text not null,
    message_id text not null,
    message_text text not null,
    is_user boolean not null,
    sent_at text not null,
    constraint chat_messages_user_id_message_id_key unique (user_id, message_id)
);
create index if not exists chat_messages_session_idx
    on public.chat_messages (user_id, organization_id, session_id);

alter table public.chat_messages enable row level security;
drop policy if exists "chat_messages_owner" on public.chat_messages;
create policy "chat_messages_owner" on public.chat_messages for all to authenticated
    using (user_id = auth.uid()) with check (user_id = auth.uid());
grant select, insert, update, delete on public.chat_messages to authenticated;

-- The desk notes of each account: a plain title and content and a pin flag. The application
-- writes updated_at itself on every change (the embedded store runs none of this schema's
-- triggers).
create table if not exists public.notes (
    id bigint generated always as identity primary key,
    user_id uuid not null default auth.uid(),
    title text not null default '',
    content text not null default '',
    is_pinned integer not null default 0,
    created_at timestamp not null default now(),
    updated_at timestamp not null default now()
);
create index if not exists notes_user_idx on public.notes (user_id);

alter table public.notes enable row level security;
drop policy if exists "notes_owner" on public.notes;
create policy "notes_owner" on public.notes for all to authenticated
    using (user_id = auth.uid()) with check (user_id = auth.uid());
grant select, insert, update, delete on public.notes to authenticated;

-- ---------------------------------------------------------------------------------------------
-- Accepting a connection: the counterpart account in the requester's books

-- The accepting account opens the account that stands for its organization in the books of the
-- account that sent the request, while the request is still pending and addressed to an
-- organization the caller owns. An account of that name already in the requester's books is
-- reused, so a retry opens nothing more. Only the accepting organization's public columns are
-- copied. Answers the counterpart account's id.
create or replace function public.auto_create_account_for_requester(request_id uuid,
    accepting_org_id text)
returns bigint
language plpgsql
volatile
security definer
set search_path = public
as $$
declare
    request public.connection_requests%rowtype;
    accepting public.organizations_metadata%rowtype;
    account_id bigint;
begin
    select * into request from public.connection_requests r
        where r.id = auto_create_account_for_requester.request_id
          and r.receiver_user_id = auth.uid() and r.status = 'pending'
          and r.to_organization_id = accepting_org_id
        for update;
    if not found then
        raise exception 'No pending request addressed to this organization' using errcode = 'P0002';
    end if;
    select * into accepting from public.organizations_metadata o
        where o.kbz_id = accepting_org_id and o.user_id = auth.uid();
    if not found then
        raise exception 'The accepting organization is not one of this account''s'
            using errcode = '42501';
    end if;
    select a.id into account_id from public.accounts a
        where a.user_id = request.user_id and a.account_name = accepting.company_name;
    if account_id is null then
        insert into public.accounts (user_id, account_name, group_account, city, state, gstin,
            account_type, created_by)
        values (request.user_id, accepting.company_name, 'Sundry Debtors', accepting.city,
            accepting.state, accepting.gst_number, 'ZOCC', 'connection_request')
        returning id into account_id;
    end if;
    return account_id;
end;
$$;
revoke all on function public.auto_create_account_for_requester(uuid, text) from public;
grant execute on function public.auto_create_account_for_requester(uuid, text) to authenticated;

-- Every sale with its gross profit at the stock ledger's cost: the sale's own stock movements
-- (stored type sale or sell, in any case) at the average cost of the product's stock-in
-- movements dated at or before each, summed and rounded to the paisa; newest first, undated
-- sales last. With p_category, only the sales holding an item of a product of that category;
-- with p_from or p_to, only the sales dated in those days (both included), the costs still at
-- every stock-in before them.
--   select * from public.sale_margins('Tea', '2024-04-01', '2024-04-30');
drop function if exists public.sale_margins(text);
create or replace function public.sale_margins(p_category text default null,
    p_from date default null, p_to date default null)
returns table (id bigint, voucher_number text, voucher_date text, account text,
    total_amount numeric, item_amount numeric, cost numeric)
language sql
stable
security invoker
set search_path = public
as $$
    with k as (
        select m.product_name, m.transaction_date, m.sale_id,
            coalesce(m.total_units_quantity, 0) as q,
            round(coalesce(m.total_units_value,
                abs(coalesce(m.total_units_quantity, 0)) * coalesce(m.rate, 0)), 2) as amount,
            lower(m.transaction_type) in ('purchase', 'buy', 'opening', 'opening_stock',
                'return_in', 'returnin') as is_in,
            lower(m.transaction_type) in ('sale', 'sell') as is_sale
        from public.stock_transactions m
        where m.user_id = auth.uid()
    ), c as (
        select k.product_name, k.sale_id, k.q, k.is_sale,
            sum(case when k.is_in then k.q else 0 end) over w as in_q,
            sum(case when k.is_in then k.amount else 0 end) over w as in_a
        from k
        where k.is_in or k.is_sale
        window w as (partition by k.product_name
            order by k.transaction_date collate "C" nulls first)
    ), costs as (
        select c.sale_id, round(sum(case when coalesce(c.product_name, '') <> '' and c.in_q > 0
            then c.in_a / c.in_q * abs(c.q) else 0 end), 2) as cost
        from c
        where c.is_sale and c.sale_id is not null
        group by c.sale_id
    )
    select s.id, s.voucher_number, s.voucher_date, s.account, coalesce(s.total_amount, 0),
        coalesce(s.total_item_amount, 0), coalesce(x.cost, 0)
    from public.sales s
    left join costs x on x.sale_id = s.id::text
    where s.user_id = auth.uid()
        and (coalesce(p_from, p_to) is null
            or s.voucher_date >= coalesce(to_char(p_from, 'YYYY-MM-DD'), '0'))
        and (p_to is null or s.voucher_date < to_char(p_to + 1, 'YYYY-MM-DD'))
        and (p_category is null or exists (
            select 1 from public.sale_items i
            join public.products p on p.user_id = auth.uid() and p.product_name = i.product_name
            where i.user_id = auth.uid() and i.sale_id = s.id and p.category = p_category))
    order by s.voucher_date collate "C" desc nulls last, s.id desc;
$$;
revoke all on function public.sale_margins(text, date, date) from public;
grant execute on function public.sale_margins(text, date, date) to authenticated;

-- The day a stored voucher date reads as: its first ten characters, when the whole (blanks
-- trimmed) is a day or a moment in ISO form; null otherwise.
create or replace function public.sale_day(p text)
returns date
language plpgsql
stable
set search_path = public
as $$
begin
    if p is null or btrim(p) !~ '^\d{4}-\d{2}-\d{2}([T ]\d{2}:\d{2}(:\d{2}(\.\d+)?)?(Z|[+-]\d{2}(:?\d{2})?)?)?$' then
        return null;
    end if;
    perform btrim(p)::timestamptz;
    return left(btrim(p), 10)::date;
exception when others then
    return null;
end;
$$;
grant execute on function public.sale_day(text) to authenticated;

-- The sales of sale_margins summed: by month ("yyyy-MM") of every sale whose date reads as a
-- day (part 'month'), by party over the sales of p_from to p_to (part 'party'; without bounds
-- every sale, and a sale whose date reads as no day belongs to every period), and the period's
-- sales themselves (part 'sale', one each, the newest first and those without a day last; the
-- first p_sales of them when it is given). With p_category, the sales of sale_margins'
-- category only.
--   select * from public.sale_margin_totals(null, '2025-04-01', '2026-03-31', 100);
create or replace function public.sale_margin_totals(p_category text default null,
    p_from date default null, p_to date default null, p_sales integer default null)
returns table (part text, key text, sales bigint, amount numeric, cost numeric,
    voucher_number text, voucher_date text)
language sql
stable
security invoker
set search_path = public
as $$
    with m as (
        select m.voucher_number, m.voucher_date, m.account, m.item_amount, m.cost, m.n,
            public.sale_day(m.voucher_date) as day
        from public.sale_margins(p_category) with ordinality
            as m(id, voucher_number, voucher_date, account, total_amount, item_amount, cost, n)
    ), kept as (
        select m.*, row_number() over (order by m.day is null, m.n) as place
        from m
        where m.day is null
            or ((p_from is null or m.day >= p_from) and (p_to is null or m.day <= p_to))
    )
    select x.part, x.key, x.sales, x.amount, x.cost, x.voucher_number, x.voucher_date
    from (
        select 'month'::text as part, to_char(m.day, 'YYYY-MM') as key, count(*) as sales,
            sum(m.item_amount) as amount, sum(m.cost) as cost, null::text as voucher_number,
            null::text as voucher_date, 0::bigint as place
        from m where m.day is not null group by 2
        union all
        select 'party', k.account, count(*), sum(k.item_amount), sum(k.cost), null, null, 0
        from kept k group by 2
        union all
        select 'sale', k.account, 1, k.item_amount, k.cost, k.voucher_number, k.voucher_date,
            k.place
        from kept k where p_sales is null or k.place <= p_sales
    ) x
    order by x.part collate "C", x.place, x.key collate "C" nulls last;
$$;
revoke all on function public.sale_margin_totals(text, date, date, integer) from public;
grant execute on function public.sale_margin_totals(text, date, date, integer) to authenticated;

-- Every category of a product ever sold (its newest row's category, blanks trimmed; 'General'
-- for none) with the items of the sales of a period (as trade_product_amounts counts them):
-- how many and their amount; without bounds every sale's.
--   select * from public.sale_category_amounts('2025-04-01', '2026-03-31');
create or replace function public.sale_category_amounts(p_from date default null,
    p_to date default null)
returns table (category text, sold bigint, amount numeric)
language sql
stable
security invoker
set search_path = public
as $$
    select x.category, count(*) filter (where x.within),
        coalesce(sum(x.amount) filter (where x.within), 0)
    from (
        select coalesce(nullif(btrim(c.category), ''), 'General') as category, i.amount,
            coalesce(p_from, p_to) is null
                or (b.voucher_date >= coalesce(to_char(p_from, 'YYYY-MM-DD'), '0')
                    and (p_to is null or b.voucher_date < to_char(p_to + 1, 'YYYY-MM-DD')))
                as within
        from public.sale_items i
        join public.sales b on b.id = i.sale_id and b.user_id = auth.uid()
        left join lateral (
            select p.category from public.products p
            where p.user_id = auth.uid() and p.product_name = i.product_name
            order by p.id desc limit 1
        ) c on true
        where i.user_id = auth.uid()
    ) x
    group by x.category
    order by x.category collate "C";
$$;
revoke all on function public.sale_category_amounts(date, date) from public;
grant execute on function public.sale_category_amounts(date, date) to authenticated;

-- ---------------------------------------------------------------------------------------------
-- How many rows each owner has in each table an owner may empty, kept in step with every
-- insert, delete and change of owner by triggers on those tables, so the deletion overview reads
-- a cell per table rather than counting every row. Written by the triggers only.
create table if not exists public.row_counts (
    user_id uuid not null,
    table_name text not null,
    rows bigint not null,
    primary key (user_id, table_name)
);
alter table public.row_counts enable row level security;
drop policy if exists "row_counts_owner" on public.row_counts;
create policy "row_counts_owner" on public.row_counts for select to authenticated
    using (user_id = auth.uid());
grant select on public.row_counts to authenticated;

-- Adds `p_step` to the count of `p_table` once for each owner in `p_owners` (one a row).
create or replace function public.row_counts_move(p_table text, p_owners uuid[], p_step integer)
returns void
language plpgsql
security definer
set search_path = public
set plan_cache_mode = force_generic_plan
as $$
begin
    if cardinality(p_owners) = 0 then
        return;
    end if;
    insert into public.row_counts as k (user_id, table_name, rows)
    select o, p_table, p_step * count(*) from unnest(p_owners) o where o is not null group by o
    on conflict (user_id, table_name) do update set rows = k.rows + excluded.rows;
end $$;
revoke all on function public.row_counts_move(text, uuid[], integer)
    from public, anon, authenticated;

-- The rows a statement added or removed, all at once.
create or replace function public.row_counts_of_writes()
returns trigger
language plpgsql
security definer
set search_path = public
as $$
begin
    if tg_op = 'INSERT' then
        perform public.row_counts_move(tg_table_name, array(select r.user_id from added r), 1);
    else
        perform public.row_counts_move(tg_table_name, array(select r.user_id from removed r), -1);
    end if;
    return null;
end $$;
revoke all on function public.row_counts_of_writes() from public, anon, authenticated;

-- A row given to another owner.
create or replace function public.row_counts_of_owner_change()
returns trigger
language plpgsql
security definer
set search_path = public
as $$
begin
    perform public.row_counts_move(tg_table_name, array[old.user_id], -1);
    perform public.row_counts_move(tg_table_name, array[new.user_id], 1);
    return null;
end $$;
revoke all on function public.row_counts_of_owner_change() from public, anon, authenticated;

-- Every table with an owner that its owner may empty is counted, once, as its triggers are
-- first made: a table added later is counted when the schema is next applied.
do $$
declare
    t record;
begin
    for t in select c.oid::regclass as name, c.relname as label from pg_class c
        join pg_attribute a on a.attrelid = c.oid and a.attname = 'user_id' and not a.attisdropped
        where c.relnamespace = 'public'::regnamespace and c.relkind = 'r'
            and has_table_privilege('authenticated', c.oid, 'DELETE')
    loop
        if not exists (select 1 from pg_trigger
                where tgrelid = t.name and tgname = 'row_counts_moved') then
            delete from public.row_counts where table_name = t.label;
            execute format('insert into public.row_counts (user_id, table_name, rows) '
                'select user_id, %L, count(*) from %s where user_id is not null group by 1',
                t.label, t.name);
        end if;
        execute format('create or replace trigger row_counts_added after insert on %s '
            'referencing new table as added for each statement '
            'execute function public.row_counts_of_writes()', t.name);
        execute format('create or replace trigger row_counts_removed after delete on %s '
            'referencing old table as removed for each statement '
            'execute function public.row_counts_of_writes()', t.name);
        execute format('create or replace trigger row_counts_moved after update of user_id on %s '
            'for each row when (old.user_id is distinct from new.user_id) '
            'execute function public.row_counts_of_owner_change()', t.name);
    end loop;
end $$;

-- The signed-in owner's rows in each of `p_tables` (a list of table names), in that order; a
-- table of none, or one its owner may not empty, counts 0.
--   select * from public.owner_row_counts('["accounts", "transactions"]');
create or replace function public.owner_row_counts(p_tables jsonb)
returns table (table_name text, rows bigint)
language sql
stable
security invoker
set search_path = public
as $$
    select n.name, coalesce((select k.rows from public.row_counts k
            where k.user_id = auth.uid() and k.table_name = n.name), 0)
    from jsonb_array_elements_text(p_tables) with ordinality n(name, place)
    order by n.place;
$$;
revoke all on function public.owner_row_counts(jsonb) from public;
grant execute on function public.owner_row_counts(jsonb) to authenticated;
